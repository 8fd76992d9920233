/*
 * Drives a tween by passing each step to whichever track its variant holds. Begin must run first,
 * as it reads the start value that later writes work from. SeekTo then eases the elapsed fraction
 * and applies it, or ends through Finish; the completion callback is left to the caller, through
 * RunComplete. The factories pack their arguments into a track and neither read nor write the
 * target.
 */
#include "tween/tween.h"

#include <utility>

namespace tween {

Tween::Tween(Track track, double duration)
    : track_(std::move(track)), duration_(duration < 0 ? 0 : duration) {}

void Tween::Begin() {
  std::visit([&](auto& t) { t.Start(duration_); }, track_);
}

bool Tween::SeekTo(double localTime) {
  // A zero duration always ends here or at the next check, so the division below never sees it.
  if (localTime >= duration_ - kTimeEpsilon) {
    Finish();
    return true;
  }
  if (localTime <= 0) return false;  // nothing has moved yet
  const float eased = Evaluate(ease_, static_cast<float>(localTime / duration_));
  std::visit([&](const auto& t) { t.Apply(eased); }, track_);
  return false;
}

void Tween::Finish() {
  std::visit([](const auto& t) { t.Finish(); }, track_);
}

void Tween::RunComplete() {
  if (!onComplete_) return;
  // Emptied before the call, so a callback that reenters finds nothing to run twice and may set a
  // new one.
  auto fn = std::move(onComplete_);
  onComplete_ = nullptr;
  fn();
}

Tween To(Getter<float> get, Setter<float> set, float to, double duration) {
  return Tween(ValueTrack<float>{std::move(get), std::move(set), to, {}}, duration);
}
Tween To(Getter<Vec2> get, Setter<Vec2> set, Vec2 to, double duration) {
  return Tween(ValueTrack<Vec2>{std::move(get), std::move(set), to, {}}, duration);
}
Tween To(Getter<Vec3> get, Setter<Vec3> set, Vec3 to, double duration) {
  return Tween(ValueTrack<Vec3>{std::move(get), std::move(set), to, {}}, duration);
}
Tween RotateTo(Getter<Vec3> get, Setter<Vec3> set, Vec3 euler, double duration) {
  return Tween(RotationTrack{std::move(get), std::move(set), euler, {}, {}}, duration);
}
Tween Jump(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float power, int numJumps, double duration) {
  return Tween(JumpTrack{std::move(get), std::move(set), end, power, numJumps, {}}, duration);
}
Tween Punch(Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, double duration, int vibrato, float elasticity,
            bool snapping) {
  return Tween(PunchTrack{std::move(get), std::move(set), punch, vibrato, elasticity, snapping, {}, {}},
               duration);
}
Tween Path(Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> points, double duration, int resolution) {
  return Tween(PathTrack{std::move(get), std::move(set), std::move(points), resolution, {}, {}}, duration);
}

}  // namespace tween
