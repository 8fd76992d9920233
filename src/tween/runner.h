#pragma once

// Plays tweens, timelines and delayed calls. The game loop calls Update once a frame with the frame's
// time step; nothing here reads a clock of its own, so a run is exactly repeatable.
//
// Timing rules:
//  - Anything played, made or scheduled starts on the next Update (one made inside an Update, by a
//    callback, starts at the end of that same Update). Starting reads the start values, runs a timeline's
//    start callback and everything due at 0; the clock then counts from the Update after.
//  - One clock: tweens, timelines and delayed calls all run on the step Update is given.
//  - Every timeline and delayed call has an owner (debug builds assert that it is linked): once the
//    owner is dead it is dropped unrun, so a timer never outlives what it was made for.
//  - Within one Update, animations are visited in the order they were made.
//  - KillAll(true) puts every tween (and every step of every timeline) on its end value and drops every
//    callback not yet run; KillAll(false) just drops everything.
//  - An animation whose owner is dead is dropped when next looked at, without writing or calling anything.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tween/handle.h"
#include "tween/owner.h"
#include "tween/timeline.h"
#include "tween/tween.h"

namespace tween {

class Runner {
 public:
  Runner();
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  Handle Play(Tween tween);
  Timeline Sequence(Owner owner);
  Handle DelayedCall(double delay, std::function<void()> fn, Owner owner);

  void Update(double dt);

  // Begins a new era (the game begins one with each scene) and counts the animations of the era
  // ending that are still pending with no linked owner: each of them would run after what it was made
  // with has gone. Zero in a sound game; the leak check reports anything else.
  std::size_t NewEra();

  // True from Play until the animation ends, is killed or loses its owner.
  bool IsActive(Handle handle) const;
  void Kill(Handle handle, bool complete = false);
  void KillAll(bool complete);
  std::size_t ActiveCount() const;

  // Room for this many animations without growing while they play.
  void Reserve(std::size_t count);

 private:
  friend class Timeline;
  struct Hot;     // what the per-frame walk reads: one cache line per animation
  struct Record;  // the rest
  struct TimelineData;
  struct Slot {
    std::uint32_t generation = 0;
    std::uint32_t index = 0;
    bool incoming = false;
    bool used = false;
  };
  struct Ref {
    Hot* hot = nullptr;
    Record* rec = nullptr;
    explicit operator bool() const { return hot != nullptr; }
  };

  Handle Add(Hot hot, Record record);
  Ref Find(Handle handle) const;
  TimelineData* Fillable(Handle handle);
  const TimelineData* TimelineOf(Handle handle) const;

  void Start(Hot& h, Record& r);
  void Advance(Hot& h, Record& r, double step);
  void RunTimeline(Hot& h, Record& r, double now);
  void Complete(Hot& h, Record& r);
  void MarkDead(Hot& h);
  void Compact();

  // Running animations in the order they were made, as two parallel arrays.
  std::vector<Hot> hot_;
  std::vector<Record> cold_;
  // Made since the last Update, waiting to start.
  std::vector<Hot> incomingHot_;
  std::vector<Record> incomingCold_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t dead_ = 0;
  std::uint32_t era_ = 0;
  bool updating_ = false;
};

}  // namespace tween
