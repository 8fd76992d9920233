#pragma once

// A tween as a value: what it moves, for how long, with which easing, linked to which owner. It does
// nothing until a runner plays it or a timeline takes it as a step; its start value is read only then,
// when it starts.

#include <functional>
#include <vector>

#include "tween/easing.h"
#include "tween/owner.h"
#include "tween/tracks.h"
#include "tween/vec.h"

namespace tween {

// Times closer than this count as the same instant, so that frame times summed in floating point
// (60 x 1/60) still land a step on the frame it is due in.
inline constexpr double kTimeEpsilon = 1e-6;

class Tween {
 public:
  Tween(Track track, double duration);

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetOwner(Owner owner) {
    owner_ = std::move(owner);
    return *this;
  }
  // Runs once when the tween reaches its end by playing, never when it is killed.
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  double Duration() const { return duration_; }
  Ease GetEase() const { return ease_; }
  const Owner& GetOwner() const { return owner_; }
  const Track& GetTrack() const { return track_; }

  // Driving, for runners and timelines.
  void Begin();                   // reads the start value
  bool SeekTo(double localTime);  // writes the value at that time; true (and the end value) once done
  void Finish();                  // writes the end value
  void RunComplete();             // the completion callback, at most once
  void DropCallbacks() { onComplete_ = nullptr; }

 private:
  friend class Runner;  // takes a float track's setter for its fast path
  Track track_;
  double duration_;
  Ease ease_ = kDefaultEase;
  Owner owner_;
  std::function<void()> onComplete_;
};

Tween To(Getter<float> get, Setter<float> set, float to, double duration);
Tween To(Getter<Vec2> get, Setter<Vec2> set, Vec2 to, double duration);
Tween To(Getter<Vec3> get, Setter<Vec3> set, Vec3 to, double duration);
// Euler angles in degrees, each axis the short way round.
Tween RotateTo(Getter<Vec3> get, Setter<Vec3> set, Vec3 euler, double duration);
Tween Jump(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float power, int numJumps, double duration);
Tween Punch(Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, double duration, int vibrato = 10,
            float elasticity = 1, bool snapping = false);
Tween Path(Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> points, double duration,
           int resolution = 10);

}  // namespace tween
