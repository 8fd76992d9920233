#pragma once
// The frame clock. Headless runs advance it by exactly 1/fps a frame, so every run is repeatable.
// Time scale is fixed at 1: scaled and unscaled time only differ in name, kept apart so that code
// says which one it means.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Inside a fixed step this is the fixed step, as everywhere else it is the frame's step.
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(deltaTime_); }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return time_; }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  double fixedTime() const { return fixedTime_; }
  // Frames completed before the current one (0 during the first frame).
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class FrameClock;
  double deltaTime_ = 0;
  double time_ = 0;
  double fixedDeltaTime_ = 0.02;
  double fixedTime_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
