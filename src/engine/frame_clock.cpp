#include "engine/frame_clock.h"

namespace engine {

namespace {
// Summed frame times must land on their fixed steps (three 1/60 frames hold 0.05 s, not 0.0499999).
constexpr double kSameInstant = 1e-9;
}  // namespace

void FrameClock::BeginFrame(double deltaSeconds) {
  time_.deltaTime_ = deltaSeconds;
  time_.time_ += deltaSeconds;
  time_.inFixedStep_ = false;
  inFrame_ = true;
}

bool FrameClock::NextFixedStep() {
  if (time_.fixedTime_ + time_.fixedDeltaTime_ > time_.time_ + kSameInstant) {
    time_.inFixedStep_ = false;
    return false;
  }
  ++fixedSteps_;
  // Counted in whole steps so that the fixed clock never drifts.
  time_.fixedTime_ = static_cast<double>(fixedSteps_) * time_.fixedDeltaTime_;
  time_.inFixedStep_ = true;
  return true;
}

}  // namespace engine
