#pragma once

// What a tween moves and how: each track reads its start value when the tween starts, writes the value
// for an eased progress 0..1 while it runs, and writes its exact end value when it finishes.

#include <functional>
#include <variant>
#include <vector>

#include "tween/vec.h"

namespace tween {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

template <class T>
struct ValueTrack {
  Getter<T> get;
  Setter<T> set;
  T to{};
  T from{};

  void Start(double /*duration*/) { from = get ? get() : to; }
  void Apply(float eased) const {
    if (set) set(Lerp(from, to, eased));
  }
  void Finish() const {
    if (set) set(to);
  }
};

// Euler angles in degrees; each axis turns the short way round from where it starts, and lands exactly
// on the angle asked for.
struct RotationTrack {
  Getter<Vec3> get;
  Setter<Vec3> set;
  Vec3 target;
  Vec3 from, to;

  void Start(double duration);
  void Apply(float eased) const;
  void Finish() const;
};

// X and Z go straight to the end; Y goes to the end too, with `jumps` hops of `power` laid on top, each
// rising out-quad and falling back the same way.
struct JumpTrack {
  Getter<Vec3> get;
  Setter<Vec3> set;
  Vec3 end;
  float power = 0;
  int jumps = 1;
  Vec3 from;

  void Start(double duration);
  void Apply(float eased) const;
  void Finish() const;
};

// A damped shake around the start value: toward the punch, back past the start by `elasticity` of the
// swing, weaker each swing, about `vibrato` swings a second, each swing a little longer than the one
// before, and home exactly on the start at the end.
struct PunchTrack {
  Getter<Vec3> get;
  Setter<Vec3> set;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;
  bool snapping = false;

  struct Key {
    float at;  // eased progress where the swing peaks
    Vec3 offset;
  };
  Vec3 start;
  std::vector<Key> keys;

  void Start(double duration);
  void Apply(float eased) const;
  void Finish() const;
  Vec3 OffsetAt(float eased) const;
};

// A Catmull-Rom curve through the listed points, in full 3D. The position at the start is the first point
// when it is not already the first listed one. The curve is measured on `resolution` pieces per segment
// and travelled at constant speed, the easing acting on the distance.
struct PathTrack {
  Getter<Vec3> get;
  Setter<Vec3> set;
  std::vector<Vec3> listed;
  int resolution = 10;

  std::vector<Vec3> points;
  std::vector<float> lengths;  // distance along the path at each measured piece boundary

  void Start(double duration);
  void Apply(float eased) const;
  void Finish() const;
  Vec3 PointAtDistance(float distance) const;
  Vec3 PointAtParameter(float param) const;  // param in segments: 1.5 = halfway along the second
  float TotalLength() const { return lengths.empty() ? 0 : lengths.back(); }
};

using Track = std::variant<ValueTrack<float>, ValueTrack<Vec2>, ValueTrack<Vec3>, RotationTrack, JumpTrack,
                           PunchTrack, PathTrack>;

}  // namespace tween
