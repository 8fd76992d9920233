#pragma once

// A hand-stepped 60 fps clock around a runner. Tick number f runs the update at scene time f / 60 s:
// tick 0 starts what was made before it, so a step due at 1 s happens in tick 60.

#include <memory>
#include <vector>

#include "tween/runner.h"

namespace tweentest {

struct Clock {
  static constexpr double kDt = 1.0 / 60.0;
  tween::Runner runner;
  int frame = -1;  // number of the last tick run
  // What the test's timelines and delayed calls belong to: alive as long as the clock.
  std::shared_ptr<int> life = std::make_shared<int>(0);
  tween::Owner owner{std::weak_ptr<const void>(life)};

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      runner.Update(kDt);
    }
  }
  // Ticks until (and including) the tick that runs at `seconds`.
  void TickTo(double seconds) {
    while (frame < static_cast<int>(seconds * 60 + 0.5)) Tick();
  }
};

// A float the tweens write to, with its getter and setter.
struct Value {
  float v = 0;
  auto Get() {
    return [this] { return v; };
  }
  auto Set() {
    return [this](float x) { v = x; };
  }
};

struct Point {
  tween::Vec3 v;
  auto Get() {
    return [this] { return v; };
  }
  auto Set() {
    return [this](tween::Vec3 x) { v = x; };
  }
};

}  // namespace tweentest
