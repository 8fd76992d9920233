#pragma once

// A timeline (sequence) is filled through this small handle right after the runner makes it, and starts
// on the runner's next update; once started it takes no more steps.
//
// Times inside are seconds from the timeline's start: Append places a step where the timeline ends so
// far, Join places it where the step added just before it starts (at 0 when it is the first), Insert at a
// given time. Steps and callbacks due at the same instant run in the order they were added.

#include <functional>

#include "tween/handle.h"
#include "tween/tween.h"

namespace tween {

class Runner;

class Timeline {
 public:
  Timeline() = default;

  // Runs when the timeline starts, before any step due at 0.
  Timeline& OnStart(std::function<void()> fn);
  // Runs when the timeline has played to its end (not when killed).
  Timeline& OnComplete(std::function<void()> fn);
  Timeline& Append(Tween step);
  Timeline& Join(Tween step);
  Timeline& Insert(double at, Tween step);
  Timeline& InsertCallback(double at, std::function<void()> fn);
  Timeline& AppendCallback(std::function<void()> fn);
  Timeline& AppendInterval(double seconds);
  // A call of `delay` seconds placed at `at`: its action runs at at + delay.
  Timeline& InsertDelayedCall(double at, double delay, std::function<void()> fn) {
    return InsertCallback(at + delay, std::move(fn));
  }

  Handle GetHandle() const { return handle_; }
  // Length so far: the latest end of any step, callback or interval.
  double Duration() const;

 private:
  friend class Runner;
  Timeline(Runner* runner, Handle handle) : runner_(runner), handle_(handle) {}

  Runner* runner_ = nullptr;  // not owned; the runner outlives the scripts that fill its timelines
  Handle handle_;
};

}  // namespace tween
