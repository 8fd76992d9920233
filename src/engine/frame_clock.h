#pragma once
// Moves the Time the components read: the frame step, and the fixed steps that fall into each frame.

#include <cstdint>

#include "engine/time.h"

namespace engine {

class FrameClock {
 public:
  explicit FrameClock(Time& time) : time_(time) {}

  void SetFixedStep(double seconds) { time_.fixedDeltaTime_ = seconds > 0 ? seconds : 0.02; }
  void BeginFrame(double deltaSeconds);
  // Enters the next fixed step due by the frame's time; false (and back to frame time) when none is left.
  bool NextFixedStep();
  void EndFrame() {
    ++time_.frameCount_;
    inFrame_ = false;
  }
  // Between frames (boot, driver calls) nothing waits for "this" frame.
  bool inFrame() const { return inFrame_; }
  std::int64_t fixedSteps() const { return fixedSteps_; }

 private:
  Time& time_;
  std::int64_t fixedSteps_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
