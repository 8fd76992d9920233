#pragma once
// Runs the components' routines: resumes each when what it waits for has passed, and drops it when it
// ends, is stopped, or its component is destroyed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Component;
class FrameClock;
class Time;

class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, const FrameClock& clock) : time_(time), clock_(clock) {}

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  void ResumeFixedStep();  // after each fixed step
  void ResumeFrame();      // once a frame, after the updates
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<Component> alive;
    Routine step;
    Wait::Kind kind = Wait::Kind::Frame;
    double at = 0;           // Seconds: game time to resume at
    std::int64_t frame = 0;  // frame the wait began in
    std::int64_t fixed = 0;  // fixed steps done when the wait began
    bool dead = false;
  };

  bool OwnerGone(const Entry& e) const;
  void Arm(Entry& e, const Wait& wait);
  // Runs one step of entries_[index]; the vector may grow meanwhile.
  void Step(std::size_t index);
  void Resume(bool fixedStep);
  void Compact();

  const Time& time_;
  const FrameClock& clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // passes in progress (routines may start routines)
};

}  // namespace engine
