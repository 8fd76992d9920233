#pragma once
// Our stand-in for the phone's advertising SDK: initialisation, a bottom banner, the shared rewarded
// video and interstitials. It behaves like the real thing where the game can tell: loads take a moment
// and can fail, and every event arrives on the SDK's own thread, never the game's.
//
// Threads. Calls (Initialize, LoadAd, Show, ...) are made on the game thread. Events are raised on the
// SDK's worker thread, so their handlers must only raise flags that the game's frame loop consumes.
//
// Time. The SDK never looks at the wall clock. It learns the game's time from the game thread:
//   - a load completes (loaded, or failed to load) 0.5 s of game time after it was requested;
//   - it succeeds when fill is on and the device was online at the request, otherwise it fails;
//   - a shown advert reports "rewarded" / "closed" only when told to: by the scripted controls below in
//     headless runs, by the on-screen overlay in the window (5 s of video, then the reward and a close
//     button; an interstitial shows a close button at once).
//
// Driver controls (headless scripts), all on the game thread:
//   SetFill(bool)      "ad fill on" / "ad fill off": whether loads from now on find an advert
//   Reward()           "ad reward": the showing video reports its reward; false if no video shows
//   Close()            "ad close": the showing advert (video or interstitial) closes; false if none
//   Sync(now)          call once between frames with the game time: raises every event that is due by
//                      `now` on the SDK thread and returns only once each has been handled, then writes
//                      the trace lines of those events. This keeps transcripts deterministic.
//   Pump(now)          the window's form of Sync: hands over the time without waiting.
//   Online reachability ("net on" / "net off") is the engine's; the SDK reads it through its host.
//
// Every call and event is written to the host's trace (the engine's Trace, kind "ad"):
//   "init APPID", "banner UNIT", "load rewarded UNIT", "load rewarded UNIT test", "show rewarded",
//   "show rewarded not loaded", "create interstitial UNIT", "load interstitial UNIT",
//   "show interstitial", "show interstitial not loaded", "destroy interstitial",
//   video events "event loaded", "event failed", "event opened", "event started", "event rewarded",
//   "event closed", "event left application"; interstitial events "event loaded interstitial",
//   "event failed interstitial", "event opened interstitial", "event closed interstitial".
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pomrit::ads {

// The marker a request carries to ask for test adverts (the simulator's device id).
inline constexpr const char* kTestDeviceSimulator = "SIMULATOR";

// How long a load takes, in game seconds.
inline constexpr double kLoadDelay = 0.5;
// How long the window's rewarded video plays before it reports the reward.
inline constexpr double kVideoLength = 5.0;

class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddTestDevice(std::string deviceId) {
      devices_.push_back(std::move(deviceId));
      return *this;
    }
    AdRequest Build() const {
      AdRequest request;
      request.testDevices_ = devices_;
      return request;
    }

   private:
    std::vector<std::string> devices_;
  };

  // A test request is answered with a test advert, which says "テスト広告" on it.
  bool IsTest() const { return !testDevices_.empty(); }
  const std::vector<std::string>& testDevices() const { return testDevices_; }

 private:
  std::vector<std::string> testDevices_;
};

struct AdEventArgs {
  std::string message;  // why a load failed; empty otherwise
};

struct Reward {
  std::string type = "hint";
  double amount = 1;
};

// A list of handlers that may be added to on the game thread while the SDK thread raises the event.
template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&)>;
  AdEvent& operator+=(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void Raise(const Args& args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& handler : copy) handler(args);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

enum class AdSize { Banner };  // the standard 320x50 banner
enum class AdPosition { Bottom };
enum class AdMode { Scripted, Live };
enum class AdKind { None, RewardedVideo, Interstitial };

// What the SDK needs from the game. Called on the game thread only.
struct AdHost {
  std::function<double()> now;                    // game time in seconds
  std::function<bool()> online;                   // any internet reachability
  std::function<void(const std::string&)> trace;  // one "ad" trace line
};

// What the SDK shows on screen. Called on the game thread only. The engine side draws it.
class AdView {
 public:
  virtual ~AdView() = default;
  virtual void ShowBanner(bool testAdvert) = 0;
  virtual void ShowAdvert(AdKind kind, bool testAdvert) = 0;
  virtual void HideAdvert() = 0;
  // The video has reported its reward; the window offers its close button from now on.
  virtual void VideoRewarded() {}
};

namespace detail {
struct Core;
struct VideoState;
struct InterstitialState;
}  // namespace detail

// The SDK's one shared rewarded-video object (AdSdk::RewardBasedVideo()).
class RewardBasedVideoAd {
 public:
  AdEvent<AdEventArgs>& OnAdLoaded;
  AdEvent<AdEventArgs>& OnAdFailedToLoad;
  AdEvent<AdEventArgs>& OnAdOpening;
  AdEvent<AdEventArgs>& OnAdStarted;
  AdEvent<Reward>& OnAdRewarded;
  AdEvent<AdEventArgs>& OnAdClosed;
  AdEvent<AdEventArgs>& OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& unitId);
  bool IsLoaded() const;
  void Show();

  explicit RewardBasedVideoAd(std::shared_ptr<detail::Core> core);

 private:
  std::shared_ptr<detail::Core> core_;
};

// One interstitial advert; made by AdSdk::CreateInterstitial. Destroy (or, without a trace line, the
// destructor) detaches it from the SDK: no event of it is raised afterwards.
class InterstitialAd {
 public:
  AdEvent<AdEventArgs>& OnAdLoaded;
  AdEvent<AdEventArgs>& OnAdFailedToLoad;
  AdEvent<AdEventArgs>& OnAdOpening;
  AdEvent<AdEventArgs>& OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  ~InterstitialAd();

  InterstitialAd(std::weak_ptr<detail::Core> core, std::shared_ptr<detail::InterstitialState> state);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

 private:
  std::weak_ptr<detail::Core> core_;
  std::shared_ptr<detail::InterstitialState> state_;
};

class BannerView {
 public:
  const std::string& unitId() const { return unitId_; }
  bool loaded() const { return loaded_; }
  void LoadAd(const AdRequest& request);

  BannerView(std::shared_ptr<detail::Core> core, std::string unitId);

 private:
  std::shared_ptr<detail::Core> core_;
  std::string unitId_;
  bool loaded_ = false;
};

class AdSdk {
 public:
  AdSdk(AdMode mode, AdHost host);
  ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  // The view may be set later (the engine side makes it when the first scene runs); until then
  // nothing is drawn. Not owned.
  void SetView(AdView* view);
  AdMode mode() const;

  void Initialize(const std::string& appId);
  bool initialized() const;

  // The banner stays for the rest of the run; a second request replaces nothing and returns the first.
  BannerView& CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
  const BannerView* banner() const { return banner_.get(); }

  RewardBasedVideoAd& RewardBasedVideo() { return *video_; }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);

  // Driver controls (see the top of this file).
  void SetFill(bool fill);
  bool fill() const;
  bool Reward();
  bool Close();
  void Sync(double now);
  void Pump(double now);

  // What is on screen now.
  AdKind showing() const;

  // Different for every SDK made in this process (one per run), never reused.
  uint64_t serial() const { return serial_; }

 private:
  std::shared_ptr<detail::Core> core_;
  std::unique_ptr<RewardBasedVideoAd> video_;
  std::unique_ptr<BannerView> banner_;
  uint64_t serial_;
};

}  // namespace pomrit::ads
