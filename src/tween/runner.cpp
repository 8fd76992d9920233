#include "tween/runner.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>
#include <utility>

namespace tween {

struct Runner::TimelineData {
  struct Step {
    double at = 0;
    std::optional<Tween> tween;  // a tween step, or else a callback
    std::function<void()> call;
    bool started = false;
    bool done = false;
  };
  std::function<void()> onStart;
  std::function<void()> onComplete;
  std::vector<Step> steps;           // in the order they were added
  std::vector<std::uint32_t> order;  // by time, ties kept in the order added; made at the start
  double duration = 0;
  double lastAt = 0;  // where the step added last starts, for Join
  bool sealed = false;

  // Fixes the playing order once and closes the timeline, since Fillable turns a sealed one away.
  // The sort moves indices, not steps: steps added at 1, 0 and 1 give the order 1, 0, 2, with the
  // tie kept as added.
  void Seal() {
    if (sealed) return;
    sealed = true;
    order.resize(steps.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return steps[a].at < steps[b].at; });
  }
  // `end` can only push the duration outward: a 1 s step at 0.5 in a 3 s timeline leaves it at 3.
  // lastAt follows the order of the calls instead, so a Join after that step starts at 0.5.
  void Add(Step step, double end) {
    lastAt = step.at;
    duration = std::max(duration, end);
    steps.push_back(std::move(step));
  }
};

namespace {
enum class State : unsigned char { Pending, Running, Dead };
enum class Kind : unsigned char { Float, Tween, Timeline, Delay };
// Set by Add for a linked owner; without it the liveness check passes without reading the record.
constexpr unsigned char kOwned = 2;
}  // namespace

// Plain float tweens, by far the most common, are played from this line alone.
struct alignas(64) Runner::Hot {
  // Leads back to the slot, whose index must be rewritten when this entry moves.
  std::uint32_t slot = 0;
  State state = State::Pending;
  Kind kind = Kind::Tween;
  Ease ease = kDefaultEase;
  unsigned char flags = 0;
  double elapsed = 0;
  double rate = 0;  // 1 / duration of a float tween or delay of a delayed call; infinite for 0
  float from = 0, to = 0;
  Setter<float> set;
};

struct Runner::Record {
  Owner owner;
  std::uint32_t era = 0;  // the era it was made in (NewEra)
  std::optional<Tween> tween;
  std::function<void()> call;
  std::unique_ptr<TimelineData> timeline;
};

namespace {

bool OwnerAlive(unsigned char flags, const Owner& owner) {
  return !(flags & kOwned) || owner.Alive();
}

// 2 s gives 0.5, so progress is elapsed * rate with no division per frame. Zero or less gives
// infinity, which makes Due hold at elapsed 0, so such a tween or call ends as it starts.
double RateOf(double seconds) {
  return seconds > 0 ? 1.0 / seconds : std::numeric_limits<double>::infinity();
}
// Same test as `elapsed >= duration - kTimeEpsilon`, without the division.
bool Due(double elapsed, double rate) {
  // The epsilon absorbs rounding in summed steps: ten steps of 0.1 add up to slightly less than 1,
  // yet should end a 1 s animation.
  return (elapsed + kTimeEpsilon) * rate >= 1.0;
}

}  // namespace

Runner::Runner() = default;
Runner::~Runner() = default;

void Runner::Reserve(std::size_t count) {
  hot_.reserve(count);
  cold_.reserve(count);
  incomingHot_.reserve(count);
  incomingCold_.reserve(count);
  slots_.reserve(count);
}

Handle Runner::Add(Hot hot, Record record) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.used = true;
  s.incoming = true;
  s.index = static_cast<std::uint32_t>(incomingHot_.size());
  hot.slot = slot;
  if (record.owner.Linked()) hot.flags |= kOwned;
  record.era = era_;
  incomingHot_.push_back(std::move(hot));
  incomingCold_.push_back(std::move(record));
  return {slot, s.generation};
}

Handle Runner::Play(Tween tween) {
  Hot h;
  Record r;
  h.rate = RateOf(tween.Duration());
  h.ease = tween.GetEase();
  r.owner = tween.GetOwner();
  if (auto* f = std::get_if<ValueTrack<float>>(&tween.track_)) {
    h.kind = Kind::Float;
    h.to = f->to;
    h.set = std::move(f->set);
    f->set = nullptr;
  } else {
    h.kind = Kind::Tween;
  }
  r.tween.emplace(std::move(tween));
  return Add(std::move(h), std::move(r));
}

Timeline Runner::Sequence(Owner owner) {
  assert(owner.Linked() && "a timeline needs an owner whose end drops it");
  Hot h;
  Record r;
  h.kind = Kind::Timeline;
  r.owner = std::move(owner);
  r.timeline = std::make_unique<TimelineData>();
  return Timeline(this, Add(std::move(h), std::move(r)));
}

Handle Runner::DelayedCall(double delay, std::function<void()> fn, Owner owner) {
  assert(owner.Linked() && "a delayed call needs an owner whose end drops it");
  Hot h;
  Record r;
  h.kind = Kind::Delay;
  h.rate = RateOf(delay);
  r.owner = std::move(owner);
  r.call = std::move(fn);
  return Add(std::move(h), std::move(r));
}

// Gives an empty Ref for a default handle, a freed or reused slot and a dead entry, so a killed
// animation reads as gone before it is swept. The pointers lead into vectors that Play and Compact
// can move: look the handle up again after either.
Runner::Ref Runner::Find(Handle h) const {
  if (h.slot >= slots_.size()) return {};
  const Slot& s = slots_[h.slot];
  if (!s.used || s.generation != h.generation) return {};
  auto& hots = const_cast<std::vector<Hot>&>(s.incoming ? incomingHot_ : hot_);
  auto& colds = const_cast<std::vector<Record>&>(s.incoming ? incomingCold_ : cold_);
  if (hots[s.index].state == State::Dead) return {};
  return {&hots[s.index], &colds[s.index]};
}

// Null for tweens and delayed calls, and for a timeline that has been sealed. Steps added after
// sealing would be missing from `order` and never play.
Runner::TimelineData* Runner::Fillable(Handle h) {
  const Ref ref = Find(h);
  if (!ref || !ref.rec->timeline || ref.rec->timeline->sealed) return nullptr;
  return ref.rec->timeline.get();
}

const Runner::TimelineData* Runner::TimelineOf(Handle h) const {
  const Ref ref = Find(h);
  return ref ? ref.rec->timeline.get() : nullptr;
}

bool Runner::IsActive(Handle h) const {
  return static_cast<bool>(Find(h));
}

std::size_t Runner::NewEra() {
  std::size_t stranded = 0;
  const auto count = [&](const std::vector<Hot>& hots, const std::vector<Record>& colds) {
    for (std::size_t i = 0; i < hots.size(); ++i) {
      stranded += hots[i].state != State::Dead && !(hots[i].flags & kOwned) && colds[i].era == era_;
    }
  };
  count(hot_, cold_);
  count(incomingHot_, incomingCold_);
  ++era_;
  return stranded;
}

std::size_t Runner::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& h : hot_) n += h.state != State::Dead;
  for (const auto& h : incomingHot_) n += h.state != State::Dead;
  return n;
}

// The early return keeps dead_ exact when something already ended is marked again; Update relies
// on that count to decide whether to compact. Callbacks stay in the record for now, since one of
// them may be running.
void Runner::MarkDead(Hot& h) {
  if (h.state == State::Dead) return;
  h.state = State::Dead;
  ++dead_;
}

// A stale or dead handle is ignored, so a second kill does nothing.
void Runner::Kill(Handle handle, bool complete) {
  const Ref ref = Find(handle);
  if (!ref) return;
  if (complete) Complete(*ref.hot, *ref.rec);
  MarkDead(*ref.hot);
}

// Running entries stay in place as dead, because a callback inside Update's walk may be the
// caller; waiting ones are removed here.
void Runner::KillAll(bool complete) {
  // Each is marked dead right after it is completed, so no completion can revive anything.
  for (std::size_t i = 0; i < hot_.size(); ++i) {
    if (hot_[i].state == State::Dead) continue;
    if (complete) Complete(hot_[i], cold_[i]);
    MarkDead(hot_[i]);
  }
  // Those still waiting to start are taken out first: a setter that plays something new while being
  // completed must not move them under our feet (what it plays is newer than the kill, and stays).
  std::vector<Hot> waitingHot;
  std::vector<Record> waitingCold;
  waitingHot.swap(incomingHot_);
  waitingCold.swap(incomingCold_);
  for (std::size_t i = 0; i < waitingHot.size(); ++i) {
    Hot& h = waitingHot[i];
    if (h.state == State::Dead) {
      // MarkDead counted this one, and Compact will not see it to take it off the count.
      if (dead_ > 0) --dead_;
    } else if (complete) {
      Complete(h, waitingCold[i]);
    }
    // These entries never reach hot_, so their slots are released here, with the generation raised
    // as in Compact.
    Slot& s = slots_[h.slot];
    s.used = false;
    ++s.generation;
    freeSlots_.push_back(h.slot);
  }
}

// Puts everything on its end value and runs nothing: callbacks not yet run are dropped.
void Runner::Complete(Hot& h, Record& r) {
  if (h.state == State::Dead || !OwnerAlive(h.flags, r.owner)) return;
  switch (h.kind) {
    case Kind::Float:
      r.tween->DropCallbacks();
      if (h.set) h.set(h.to);
      break;
    case Kind::Tween:
      // A punch finishes on the value it started from, so a tween that has not started must begin
      // before it can finish.
      if (h.state == State::Pending) r.tween->Begin();
      r.tween->DropCallbacks();
      r.tween->Finish();
      break;
    case Kind::Delay:
      r.call = nullptr;
      break;
    case Kind::Timeline: {
      TimelineData& t = *r.timeline;
      t.onStart = nullptr;
      t.onComplete = nullptr;
      t.Seal();
      // Time order matters here as in normal play: of two steps on the same value, the later one
      // writes last.
      for (std::uint32_t idx : t.order) {
        auto& step = t.steps[idx];
        if (step.done) continue;
        step.done = true;
        step.call = nullptr;
        // Steps have owners of their own; one with a dead owner is passed over while the others
        // still finish.
        if (!step.tween || !step.tween->GetOwner().Alive()) continue;
        if (!step.started) step.tween->Begin();
        step.started = true;
        step.tween->DropCallbacks();
        step.tween->Finish();
      }
      break;
    }
  }
}

void Runner::Update(double dt) {
  if (updating_) return;  // a callback may not drive the runner it runs in
  updating_ = true;

  // Nothing is added to the running arrays while they are walked (new work lands in the incoming
  // ones), so references into them stay valid across the callbacks below.
  const std::size_t running = hot_.size();
  for (std::size_t i = 0; i < running; ++i) {
    Hot& h = hot_[i];
    if (h.state != State::Running) continue;
    const double step = dt;
    if (h.kind == Kind::Float && !(h.flags & kOwned)) {
      h.elapsed += step;
      if (!Due(h.elapsed, h.rate)) {
        const float eased = Evaluate(h.ease, static_cast<float>(h.elapsed * h.rate));
        if (h.set) h.set(h.from + (h.to - h.from) * eased);
        continue;
      }
      h.elapsed -= step;  // let the general path finish it
    }
    Advance(h, cold_[i], step);
  }

  // Start what was made before this Update and what the steps above made. Starting can make more (a
  // start callback playing a tween); those start too, within a bound so a call that reschedules
  // itself at zero delay cannot hang the frame.
  constexpr int kMaxStartPasses = 16;
  for (int pass = 0; pass < kMaxStartPasses && !incomingHot_.empty(); ++pass) {
    const std::size_t first = hot_.size();
    for (std::size_t i = 0; i < incomingHot_.size(); ++i) {
      Slot& s = slots_[incomingHot_[i].slot];
      s.incoming = false;
      s.index = static_cast<std::uint32_t>(hot_.size());
      hot_.push_back(std::move(incomingHot_[i]));
      cold_.push_back(std::move(incomingCold_[i]));
    }
    incomingHot_.clear();
    incomingCold_.clear();
    for (std::size_t i = first; i < hot_.size(); ++i) {
      if (hot_[i].state == State::Pending) Start(hot_[i], cold_[i]);
    }
  }

  // Dead ones are skipped by the walk above; squeezing them out moves every live record, so it waits
  // until they are a good share of the list, and a frame that ends one animation of many costs little.
  if (dead_ > 0 && dead_ * 4 >= hot_.size()) Compact();
  updating_ = false;
}

void Runner::Start(Hot& h, Record& r) {
  if (!OwnerAlive(h.flags, r.owner)) {
    MarkDead(h);
    return;
  }
  h.state = State::Running;
  h.elapsed = 0;
  switch (h.kind) {
    case Kind::Float: {
      const auto& track = std::get<ValueTrack<float>>(r.tween->track_);
      // With no getter, from equals to, and the tween holds its end value throughout.
      h.from = track.get ? track.get() : h.to;
      // The zero step ends a zero-length tween at once; a longer one writes nothing yet, as
      // Advance wants elapsed above 0.
      Advance(h, r, 0);
      break;
    }
    case Kind::Tween:
      r.tween->Begin();
      Advance(h, r, 0);
      break;
    case Kind::Delay:
      Advance(h, r, 0);
      break;
    case Kind::Timeline: {
      TimelineData& t = *r.timeline;
      // Sealed before the start callback runs, so that callback can no longer add steps.
      t.Seal();
      if (t.onStart) {
        // Called from a local, because a KillAll(true) inside the callback clears t.onStart, which
        // must not be the function then running.
        auto fn = std::move(t.onStart);
        t.onStart = nullptr;
        fn();
        // The callback may have killed this timeline, and then nothing due at 0 may run.
        if (h.state != State::Running) return;
      }
      RunTimeline(h, r, 0);
      break;
    }
  }
}

void Runner::Advance(Hot& h, Record& r, double step) {
  if (!OwnerAlive(h.flags, r.owner)) {
    MarkDead(h);
    return;
  }
  h.elapsed += step;
  switch (h.kind) {
    case Kind::Float:
      if (Due(h.elapsed, h.rate)) {
        if (h.set) h.set(h.to);
        // Dead before the completion callback, so inside it the handle already reads as inactive.
        MarkDead(h);
        r.tween->RunComplete();
      } else if (h.elapsed > 0 && h.set) {
        h.set(h.from + (h.to - h.from) * Evaluate(h.ease, static_cast<float>(h.elapsed * h.rate)));
      }
      break;
    case Kind::Tween:
      if (r.tween->SeekTo(h.elapsed)) {
        MarkDead(h);
        r.tween->RunComplete();
      }
      break;
    case Kind::Delay:
      if (Due(h.elapsed, h.rate)) {
        MarkDead(h);
        auto fn = std::move(r.call);
        r.call = nullptr;
        if (fn) fn();
      }
      break;
    case Kind::Timeline:
      RunTimeline(h, r, h.elapsed);
      break;
  }
}

// Brings every step due by `now` up to date, earliest first; returns early if a callback killed the
// timeline (or everything).
void Runner::RunTimeline(Hot& h, Record& r, double now) {
  TimelineData& t = *r.timeline;
  // Starts over from the first step on each call, since a long tween can outlast later ones. With
  // a 2 s step at 0 and another at 1, a frame at 1.2 seeks the first to 1.2 and the second to 0.2,
  // so a step that comes due between frames loses no time.
  for (std::uint32_t idx : t.order) {
    auto& step = t.steps[idx];
    if (step.done) continue;
    if (step.at > now + kTimeEpsilon) break;
    if (!step.tween) {
      // Done before the call, so a KillAll(true) from inside it skips this step.
      step.done = true;
      auto fn = std::move(step.call);
      step.call = nullptr;
      if (fn) fn();
      if (h.state != State::Running) return;
      continue;
    }
    Tween& tw = *step.tween;
    if (!tw.GetOwner().Alive()) {
      // Only this step is dropped; the timeline keeps its length and plays on.
      step.done = true;
      continue;
    }
    if (!step.started) {
      step.started = true;
      tw.Begin();
    }
    if (tw.SeekTo(now - step.at)) {
      step.done = true;
      tw.RunComplete();
      if (h.state != State::Running) return;
    }
  }
  // Measured against the duration, not the steps, so a trailing interval of 2 s delays the
  // completion by 2 s. An empty timeline completes as it starts.
  if (now >= t.duration - kTimeEpsilon) {
    MarkDead(h);
    if (t.onComplete) {
      auto fn = std::move(t.onComplete);
      t.onComplete = nullptr;
      fn();
    }
  }
}

// Slides live entries down over dead ones, keeping the order animations are visited in. With the
// middle of three dead, the third moves from index 2 to 1 and its slot is told so.
void Runner::Compact() {
  std::size_t w = 0;
  for (std::size_t i = 0; i < hot_.size(); ++i) {
    if (hot_[i].state == State::Dead) {
      Slot& s = slots_[hot_[i].slot];
      s.used = false;
      // Makes old handles fail in Find before the slot is given out again.
      ++s.generation;
      freeSlots_.push_back(hot_[i].slot);
      continue;
    }
    // Avoids moving an entry onto itself, which could lose its contents.
    if (w != i) {
      hot_[w] = std::move(hot_[i]);
      cold_[w] = std::move(cold_[i]);
    }
    slots_[hot_[w].slot].index = static_cast<std::uint32_t>(w);
    ++w;
  }
  hot_.erase(hot_.begin() + static_cast<std::ptrdiff_t>(w), hot_.end());
  cold_.erase(cold_.begin() + static_cast<std::ptrdiff_t>(w), cold_.end());
  // Those killed while still waiting to start stay counted until the next Update moves them in.
  dead_ = 0;
  for (const auto& h : incomingHot_) dead_ += h.state == State::Dead;
}

// --- Timeline -------------------------------------------------------------------------------------

Timeline& Timeline::OnStart(std::function<void()> fn) {
  // With no runner, or once the timeline is sealed, the call is dropped but the chain goes on. The
  // other builder calls work the same way.
  if (auto* t = runner_ ? runner_->Fillable(handle_) : nullptr) t->onStart = std::move(fn);
  return *this;
}

Timeline& Timeline::OnComplete(std::function<void()> fn) {
  if (auto* t = runner_ ? runner_->Fillable(handle_) : nullptr) t->onComplete = std::move(fn);
  return *this;
}

Timeline& Timeline::Insert(double at, Tween step) {
  if (auto* t = runner_ ? runner_->Fillable(handle_) : nullptr) {
    at = std::max(0.0, at);
    // Worked out before `step` is moved away.
    const double end = at + step.Duration();
    Runner::TimelineData::Step s;
    s.at = at;
    s.tween.emplace(std::move(step));
    t->Add(std::move(s), end);
  }
  return *this;
}

Timeline& Timeline::Append(Tween step) {
  const auto* t = runner_ ? runner_->Fillable(handle_) : nullptr;
  return t ? Insert(t->duration, std::move(step)) : *this;
}

Timeline& Timeline::Join(Tween step) {
  const auto* t = runner_ ? runner_->Fillable(handle_) : nullptr;
  return t ? Insert(t->lastAt, std::move(step)) : *this;
}

// A callback counts as a step: a Join after it starts at its time, and one placed past the end
// lengthens the timeline.
Timeline& Timeline::InsertCallback(double at, std::function<void()> fn) {
  if (auto* t = runner_ ? runner_->Fillable(handle_) : nullptr) {
    Runner::TimelineData::Step s;
    s.at = std::max(0.0, at);
    s.call = std::move(fn);
    const double end = s.at;
    t->Add(std::move(s), end);
  }
  return *this;
}

Timeline& Timeline::AppendCallback(std::function<void()> fn) {
  const auto* t = runner_ ? runner_->Fillable(handle_) : nullptr;
  return t ? InsertCallback(t->duration, std::move(fn)) : *this;
}

Timeline& Timeline::AppendInterval(double seconds) {
  if (auto* t = runner_ ? runner_->Fillable(handle_) : nullptr) {
    // The gap becomes the place a Join refers to. After 2 s of steps and an interval of 1, a Join
    // starts at 2 but an Append at 3.
    t->lastAt = t->duration;
    t->duration += std::max(0.0, seconds);
  }
  return *this;
}

double Timeline::Duration() const {
  // Uses TimelineOf rather than Fillable, so the length can still be read during play; it reads 0
  // after the end.
  const auto* t = runner_ ? runner_->TimelineOf(handle_) : nullptr;
  return t ? t->duration : 0;
}

}  // namespace tween
