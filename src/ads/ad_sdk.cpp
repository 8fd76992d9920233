/*
 * Plays the part of an advertising SDK: it takes load and show requests on the game's thread and
 * raises their events from a worker thread. Each request changes the game-thread state in Core at
 * once and posts a job with a due time. Sync or Pump hands over the game's time, and jobs that
 * have come due run in order of time and posting. Trace lines from the worker wait in an outbox
 * until the game's thread writes them. The public classes are thin handles on Core, and the AdSdk
 * destructor stops the worker before they go.
 */
#include "ads/ad_sdk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <system_error>
#include <thread>

namespace pomrit::ads {
namespace detail {

// The flag is atomic because the worker sets it when a load comes in, while the game's thread
// reads and clears it.
struct VideoState {
  AdEvent<AdEventArgs> loaded, failed, opening, started, closed, left;
  AdEvent<Reward> rewarded;
  std::atomic<bool> isLoaded{false};
  bool test = false;  // game thread: the last load was a test request
};

// Held by shared pointer, so a job still in the queue can outlive the InterstitialAd it was posted
// for. The job then finds destroyed set and raises nothing.
struct InterstitialState {
  AdEvent<AdEventArgs> loaded, failed, opening, closed;
  std::atomic<bool> isLoaded{false};
  std::atomic<bool> destroyed{false};
  std::string unitId;
  bool test = false;
};

// The SDK's insides, shared with the interstitials it made (they hold it weakly).
struct Core {
  // The due time is on the game's clock, in seconds. The sequence number settles ties, so jobs due
  // together run in the order they were posted.
  struct Job {
    double due;
    uint64_t seq;
    std::function<void()> run;
  };

  AdMode mode;
  AdHost host;

  // Game-thread state.
  AdView* view = nullptr;
  bool initialized = false;
  // Read when a load is requested, not when its result arrives, so a change affects later loads
  // only.
  bool fill = true;
  AdKind showing = AdKind::None;
  bool rewardGiven = false;
  // Set only while an interstitial is on screen; CloseShown needs it to know whose closed event to
  // raise.
  std::shared_ptr<InterstitialState> shownInterstitial;
  VideoState video;

  // Shared with the worker, under `mutex`.
  std::mutex mutex;
  // wake tells the worker to look at the queue again; idle tells a waiting Sync that a job has
  // finished.
  std::condition_variable wake;
  std::condition_variable idle;
  std::vector<Job> jobs;
  uint64_t nextSeq = 0;
  // The latest time handed over by Sync or Pump. It only moves forward, so a smaller value passed
  // later is ignored.
  double now = 0;
  bool syncing = false;
  // True while a job taken off the queue is still being run. An empty queue alone does not mean
  // that the handlers have returned.
  bool running = false;
  bool stop = false;
  std::vector<std::string> outbox;

  std::thread worker;
  // No thread could start (the browser build has none): the game's thread runs the due jobs itself when
  // it hands over the time.
  bool threadless = false;

  Core(AdMode m, AdHost h) : mode(m), host(std::move(h)) {
    try {
      // Started in the body, not in the initialiser list, because Run uses the mutex, the queue
      // and the flags, which must all be constructed first.
      worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      threadless = true;
    }
  }

  ~Core() { Stop(); }

  // Can be called again: a worker already joined is no longer joinable. Jobs still in the queue
  // are dropped, not run.
  void Stop() {
    {
      // The flag is set under the lock so that the worker cannot miss the wake-up between testing
      // its condition and going to sleep.
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
  }

  double GameNow() const { return host.now ? host.now() : 0.0; }

  // Game thread: write a line after every event line the worker has queued before it.
  void Trace(const std::string& line) {
    FlushOutbox();
    if (host.trace) host.trace(line);
  }

  void FlushOutbox() {
    // Takes the lines out under the lock but writes them after releasing it, so the worker is not
    // held up by the trace and the callback may itself come back into the SDK.
    std::vector<std::string> lines;
    {
      std::lock_guard lock(mutex);
      lines.swap(outbox);
    }
    Write(lines);
  }

  void Write(const std::vector<std::string>& lines) const {
    if (host.trace)
      for (const auto& line : lines) host.trace(line);
  }

  // Worker thread.
  void WorkerTrace(std::string line) {
    // Takes the mutex, so it may be called only from a job, which runs unlocked; calling it with
    // the lock held would deadlock.
    std::lock_guard lock(mutex);
    outbox.push_back(std::move(line));
  }

  void Post(double due, std::function<void()> run) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(Job{due, nextSeq++, std::move(run)});
    }
    wake.notify_all();
  }

  bool HasDueLocked() const {
    // Headless runs raise events only while the driver syncs, so that nothing the SDK does can
    // interleave with a frame.
    if (mode == AdMode::Scripted && !syncing) return false;
    // The caller holds the mutex. The small margin absorbs rounding: a job due at 0.1 + 0.2, which
    // is 0.30000000000000004, counts as due when the clock says 0.3.
    return std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.due <= now + 1e-9; });
  }

  // Call it only after HasDueLocked has said yes under the same lock: the queue must not be empty,
  // and the earliest job is then sure to be due. With jobs (2.0, seq 4), (1.0, seq 6) and (1.0,
  // seq 5), the order is 5, 6, 4.
  Job PopDueLocked() {
    auto it = std::min_element(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    Job job = std::move(*it);
    jobs.erase(it);
    return job;
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || HasDueLocked(); });
      if (stop) return;
      Job job = PopDueLocked();
      // Set before the lock is let go, so a Sync that finds the queue empty still waits for this
      // job.
      running = true;
      // The job runs unlocked because its handlers may post more work and WorkerTrace takes the
      // same mutex.
      lock.unlock();
      job.run();
      lock.lock();
      running = false;
      idle.notify_all();
    }
  }

  // Both run every frame and most frames have nothing due: then the worker is not woken at all, and
  // the game thread takes the lock once.
  // Game thread, without a worker: every job due by the time handed over, in the worker's order.
  void RunDueHere(double t) {
    {
      std::lock_guard lock(mutex);
      now = std::max(now, t);
      // Opens the gate in HasDueLocked for scripted runs, which would otherwise find nothing due
      // here.
      syncing = true;
    }
    for (;;) {
      // Only a placeholder, so that the job outlives the locked block and can run after it.
      Job job{0, 0, {}};
      {
        std::lock_guard lock(mutex);
        if (!HasDueLocked()) break;
        job = PopDueLocked();
      }
      job.run();
    }
    {
      std::lock_guard lock(mutex);
      syncing = false;
    }
    FlushOutbox();
  }

  // Blocks the game's thread until nothing due is left. Jobs that handlers post with a time
  // already reached are run before it returns as well.
  void Sync(double t) {
    if (threadless) return RunDueHere(t);
    std::vector<std::string> lines;
    {
      std::unique_lock lock(mutex);
      now = std::max(now, t);
      syncing = true;
      if (running || HasDueLocked()) {
        wake.notify_all();
        // Waiting releases the mutex, which is what lets the worker in. Each finished job wakes
        // this test again, and it passes only when no job is running and none is due.
        idle.wait(lock, [&] { return !running && !HasDueLocked(); });
      }
      // Closed again before the mutex is released, so in a scripted run a job posted later waits
      // for the next Sync even if its time has come.
      syncing = false;
      lines.swap(outbox);
    }
    Write(lines);
  }

  // Unlike Sync it does not wait. The lines written here come from work already done; those of the
  // jobs it wakes come out with a later Pump or Trace.
  void Pump(double t) {
    if (threadless) return RunDueHere(t);
    std::vector<std::string> lines;
    bool due = false;
    {
      std::lock_guard lock(mutex);
      now = std::max(now, t);
      due = HasDueLocked();
      lines.swap(outbox);
    }
    if (due) wake.notify_all();
    Write(lines);
  }

  // --- the rewarded video -------------------------------------------------------------------

  void LoadVideo(const AdRequest& request, const std::string& unitId) {
    Trace("load rewarded " + unitId + (request.IsTest() ? " test" : ""));
    video.test = request.IsTest();
    // The result is settled now and carried into the job, so going offline during the delay does
    // not fail the load. Without a callback the run counts as online. Being offline is the reason
    // given even when fill is off too.
    const bool online = host.online ? host.online() : true;
    const bool ok = fill && online;
    const std::string why = !online ? "Network Error" : "No fill";
    Post(GameNow() + kLoadDelay, [this, ok, why] {
      if (ok) {
        // Set before the event is raised, so a handler that asks IsLoaded, or a game thread it
        // signals, sees the video as ready.
        video.isLoaded = true;
        WorkerTrace("event loaded");
        video.loaded.Raise({});
      } else {
        WorkerTrace("event failed");
        video.failed.Raise({why});
      }
    });
  }

  void ShowVideo() {
    // One advert at a time, of either kind. A refusal leaves a loaded video loaded, to be shown
    // later.
    if (!video.isLoaded || showing != AdKind::None) {
      Trace("show rewarded not loaded");
      return;
    }
    Trace("show rewarded");
    // A load is good for one showing; the next needs a new LoadAd.
    video.isLoaded = false;
    showing = AdKind::RewardedVideo;
    rewardGiven = false;
    const double t = GameNow();
    // Opened and started are due at the same time, and the order of posting keeps opened first.
    Post(t, [this] {
      WorkerTrace("event opened");
      video.opening.Raise({});
    });
    Post(t, [this] {
      WorkerTrace("event started");
      video.started.Raise({});
    });
    // The view is told at once on the game's thread, so the overlay can be up before the opened
    // event has been handled.
    if (view) view->ShowAdvert(AdKind::RewardedVideo, video.test);
  }

  // --- interstitials ------------------------------------------------------------------------

  void LoadInterstitial(const std::shared_ptr<InterstitialState>& state, const AdRequest& request) {
    if (state->destroyed) return;
    Trace("load interstitial " + state->unitId + (request.IsTest() ? " test" : ""));
    state->test = request.IsTest();
    const bool online = host.online ? host.online() : true;
    const bool ok = fill && online;
    const std::string why = !online ? "Network Error" : "No fill";
    Post(GameNow() + kLoadDelay, [this, state, ok, why] {
      // Tested again here because the interstitial may have been destroyed while the load was
      // under way.
      if (state->destroyed) return;
      if (ok) {
        state->isLoaded = true;
        WorkerTrace("event loaded interstitial");
        state->loaded.Raise({});
      } else {
        WorkerTrace("event failed interstitial");
        state->failed.Raise({why});
      }
    });
  }

  void ShowInterstitial(const std::shared_ptr<InterstitialState>& state) {
    if (state->destroyed || !state->isLoaded || showing != AdKind::None) {
      Trace("show interstitial not loaded");
      return;
    }
    Trace("show interstitial");
    state->isLoaded = false;
    showing = AdKind::Interstitial;
    shownInterstitial = state;
    Post(GameNow(), [this, state] {
      if (state->destroyed) return;
      WorkerTrace("event opened interstitial");
      state->opening.Raise({});
    });
    if (view) view->ShowAdvert(AdKind::Interstitial, state->test);
  }

  // --- what is on screen --------------------------------------------------------------------

  bool RewardShown() {
    // Refuses a second reward for the same showing; ShowVideo clears the flag for the next.
    if (showing != AdKind::RewardedVideo || rewardGiven) return false;
    rewardGiven = true;
    Post(GameNow(), [this] {
      WorkerTrace("event rewarded");
      video.rewarded.Raise(Reward{});
    });
    if (view) view->VideoRewarded();
    return true;
  }

  // A video may be closed before its reward, and then no rewarded event is raised. If the reward
  // came first, its event was posted first and so is also raised first when both fall due
  // together.
  bool CloseShown() {
    if (showing == AdKind::None) return false;
    const double t = GameNow();
    if (showing == AdKind::RewardedVideo) {
      Post(t, [this] {
        WorkerTrace("event closed");
        video.closed.Raise({});
      });
    } else if (auto state = std::move(shownInterstitial)) {
      Post(t, [this, state] {
        // Destroying an interstitial on screen silences its closed event, but the advert itself
        // still leaves the screen below.
        if (state->destroyed) return;
        WorkerTrace("event closed interstitial");
        state->closed.Raise({});
      });
    }
    showing = AdKind::None;
    shownInterstitial.reset();
    if (view) view->HideAdvert();
    return true;
  }
};

}  // namespace detail

// --- RewardBasedVideoAd ---------------------------------------------------------------------

RewardBasedVideoAd::RewardBasedVideoAd(std::shared_ptr<detail::Core> core)
    : OnAdLoaded(core->video.loaded),
      OnAdFailedToLoad(core->video.failed),
      OnAdOpening(core->video.opening),
      OnAdStarted(core->video.started),
      OnAdRewarded(core->video.rewarded),
      OnAdClosed(core->video.closed),
      OnAdLeavingApplication(core->video.left),
      core_(std::move(core)) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  core_->LoadVideo(request, unitId);
}
bool RewardBasedVideoAd::IsLoaded() const {
  return core_->video.isLoaded;
}
void RewardBasedVideoAd::Show() {
  core_->ShowVideo();
}

// --- InterstitialAd -------------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::weak_ptr<detail::Core> core,
                               std::shared_ptr<detail::InterstitialState> state)
    : OnAdLoaded(state->loaded),
      OnAdFailedToLoad(state->failed),
      OnAdOpening(state->opening),
      OnAdClosed(state->closed),
      core_(std::move(core)),
      state_(std::move(state)) {}

// Quietly: the game may be shutting down, with nobody left to hear about it.
InterstitialAd::~InterstitialAd() {
  state_->destroyed = true;
  state_->isLoaded = false;
}

void InterstitialAd::LoadAd(const AdRequest& request) {
  // The weak pointer lets an interstitial outlive the SDK; its calls then do nothing.
  if (auto core = core_.lock()) core->LoadInterstitial(state_, request);
}
bool InterstitialAd::IsLoaded() const {
  return !state_->destroyed && state_->isLoaded;
}
void InterstitialAd::Show() {
  if (auto core = core_.lock()) core->ShowInterstitial(state_);
}
void InterstitialAd::Destroy() {
  // The exchange lets only the first call through, so the trace has one line however often this is
  // called.
  if (state_->destroyed.exchange(true)) return;
  state_->isLoaded = false;
  if (auto core = core_.lock()) core->Trace("destroy interstitial");
}

// --- BannerView -----------------------------------------------------------------------------

BannerView::BannerView(std::shared_ptr<detail::Core> core, std::string unitId)
    : core_(std::move(core)), unitId_(std::move(unitId)) {}

// Needs no job and no fill: the banner counts as loaded at once. The flag lets SetView show it to
// a view that arrives later.
void BannerView::LoadAd(const AdRequest& request) {
  core_->Trace(std::string("load banner") + (request.IsTest() ? " test" : ""));
  loaded_ = true;
  if (core_->view) core_->view->ShowBanner(request.IsTest());
}

// --- AdSdk ----------------------------------------------------------------------------------

AdSdk::AdSdk(AdMode mode, AdHost host)
    : core_(std::make_shared<detail::Core>(mode, std::move(host))),
      video_(std::make_unique<RewardBasedVideoAd>(core_)) {
  // Numbers the SDKs made in this process from 1, so two can be told apart even if one reuses the
  // other's address.
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
}

AdSdk::~AdSdk() {
  // Stopped explicitly because the video and banner handles share Core, and its own destructor
  // would run only after the last of them let go.
  core_->Stop();
}

void AdSdk::SetView(AdView* view) {
  core_->view = view;
  if (view && banner_ && banner_->loaded()) view->ShowBanner(false);
}
AdMode AdSdk::mode() const {
  return core_->mode;
}

void AdSdk::Initialize(const std::string& appId) {
  core_->Trace("init " + appId);
  core_->initialized = true;
}
bool AdSdk::initialized() const {
  return core_->initialized;
}

BannerView& AdSdk::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  // There is one banner per SDK. Later calls return the first one, whatever unit id they pass.
  if (!banner_) {
    core_->Trace("banner " + unitId);
    banner_ = std::make_unique<BannerView>(core_, unitId);
  }
  return *banner_;
}

std::unique_ptr<InterstitialAd> AdSdk::CreateInterstitial(const std::string& unitId) {
  core_->Trace("create interstitial " + unitId);
  auto state = std::make_shared<detail::InterstitialState>();
  state->unitId = unitId;
  // The interstitial gets Core as a weak pointer, so one the game still holds does not keep the
  // SDK's insides alive.
  return std::make_unique<InterstitialAd>(core_, std::move(state));
}

void AdSdk::SetFill(bool fill) {
  core_->fill = fill;
}
bool AdSdk::fill() const {
  return core_->fill;
}
bool AdSdk::Reward() {
  return core_->RewardShown();
}
bool AdSdk::Close() {
  return core_->CloseShown();
}
void AdSdk::Sync(double now) {
  core_->Sync(now);
}
void AdSdk::Pump(double now) {
  core_->Pump(now);
}
AdKind AdSdk::showing() const {
  return core_->showing;
}

}  // namespace pomrit::ads
