#pragma once
// Routines without coroutines: a routine is a step function that the engine calls again and again;
// each call does a piece of work and returns what to wait for before the next call. The first step runs
// at once inside StartRoutine. A routine ends when a step returns Wait::Done(), when it is stopped by
// handle, or with its component (destroyed, or its object deactivated).
//
//   int left = 3;
//   StartRoutine([this, left]() mutable {
//     if (left-- == 0) return engine::Wait::Done();
//     engine().log().Write("tick");
//     return engine::Wait::Seconds(1);
//   });

#include <cstdint>
#include <functional>

namespace engine {

class Wait {
 public:
  enum class Kind { Frame, FixedStep, Seconds, Done };

  static Wait Frame() { return Wait(Kind::Frame, 0); }              // resumes in the next frame
  static Wait FixedStep() { return Wait(Kind::FixedStep, 0); }      // resumes after the next fixed step
  static Wait Seconds(double s) { return Wait(Kind::Seconds, s); }  // scaled game time
  static Wait Done() { return Wait(Kind::Done, 0); }

  Kind kind() const { return kind_; }
  double seconds() const { return seconds_; }

 private:
  Wait(Kind kind, double seconds) : kind_(kind), seconds_(seconds) {}
  Kind kind_;
  double seconds_;
};

using Routine = std::function<Wait()>;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
