#include "engine/routine_scheduler.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/frame_clock.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

namespace {
// Slack in seconds, so that rounding doesn't cost a wait an extra frame: a clock at 1 - 1e-10
// already meets a target of 1.
constexpr double kSameInstant = 1e-9;
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  const std::uint64_t id = nextId_++;
  // The handle still carries a used, non-zero id, but IsRunning reports false for it.
  if (!routine || owner.destroyed_) return RoutineHandle(id);
  Entry e;
  e.id = id;
  e.owner = &owner;
  e.alive = owner.weak_from_this();
  e.step = std::move(routine);
  entries_.push_back(std::move(e));
  Step(entries_.size() - 1);
  return RoutineHandle(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& e : entries_) {
    if (e.id == handle.id()) e.dead = true;
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner) e.dead = true;
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const Entry& e : entries_) {
    if (e.id == handle.id() && !e.dead && !OwnerGone(e)) return true;
  }
  return false;
}

// The one lifetime rule of everything that runs later (routines, timelines, delayed calls): it ends with
// its owner's destruction. Deactivating the owner's object ends nothing.
bool RoutineScheduler::OwnerGone(const Entry& e) const {
  return e.alive.expired() || e.owner->destroyed_;
}

// With the frame count at 7, a frame wait begun inside a frame is due from count 8, and one begun
// between frames from count 7.
void RoutineScheduler::Arm(Entry& e, const Wait& wait) {
  e.kind = wait.kind();
  // Started between frames, a routine waits for the coming frame, not the one after it.
  e.frame = time_.frameCount() - (clock_.inFrame() ? 0 : 1);
  e.fixed = clock_.fixedSteps();
  e.at = time_.unscaledTime() + wait.seconds();
  if (wait.kind() == Wait::Kind::Done) e.dead = true;
}

void RoutineScheduler::Step(std::size_t index) {
  // The step may start or stop routines, so the entry is found again by index afterwards (entries are
  // only erased outside of passes).
  ++depth_;
  // Moved out for the call, because a nested Start can reallocate the vector and would move the
  // function while it runs.
  Routine step = std::move(entries_[index].step);
  const Wait wait = step();
  Entry& e = entries_[index];
  e.step = std::move(step);
  if (!e.dead) Arm(e, wait);
  --depth_;
  Compact();
}

void RoutineScheduler::Resume(bool fixedStep) {
  ++depth_;
  const std::size_t n = entries_.size();  // routines started during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    if (OwnerGone(e)) {
      e.dead = true;
      continue;
    }
    bool due = false;
    if (fixedStep) {
      due = e.kind == Wait::Kind::FixedStep && clock_.fixedSteps() > e.fixed;
    } else if (e.kind == Wait::Kind::Frame) {
      due = time_.frameCount() > e.frame;
    } else if (e.kind == Wait::Kind::Seconds) {
      // The frame test makes even a wait of zero seconds last until a later frame.
      due = time_.frameCount() > e.frame && time_.unscaledTime() + kSameInstant >= e.at;
    }
    // The last use of e in this round, as Step may grow the vector and leave the reference
    // dangling.
    if (due) Step(i);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::ResumeFixedStep() {
  Resume(true);
}
void RoutineScheduler::ResumeFrame() {
  Resume(false);
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

}  // namespace engine
