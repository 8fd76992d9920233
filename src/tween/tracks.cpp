/*
 * Turns eased progress into a value for turns, hops, punches and curved paths. Start reads the
 * current value through the getter, or takes a fallback without one, and prepares what the motion
 * needs, so it must come before Apply. Apply writes the value for one progress, and Finish writes
 * the resting value directly, free of rounding from the curve. Without a setter nothing is
 * written.
 */
#include "tween/tracks.h"

#include <algorithm>
#include <cmath>

#include "tween/easing.h"

namespace tween {

namespace {

// The turn from `from` to `to` the short way, in (-180, 180].
float ShortTurn(float from, float to) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 is -340,
  // which becomes 20. A half turn comes out as 180, even from 0 to -180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Vec3 Snap(Vec3 v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

}  // namespace

void RotationTrack::Start(double) {
  from = get ? get() : target;
  to = {from.x + ShortTurn(from.x, target.x), from.y + ShortTurn(from.y, target.y),
        from.z + ShortTurn(from.z, target.z)};
}
void RotationTrack::Apply(float eased) const {
  if (set) set(Lerp(from, to, eased));
}
void RotationTrack::Finish() const {
  // Writes the target as given, not `to`: a turn from 350 to 10 climbs to 370 and then settles on
  // 10.
  if (set) set(target);
}

void JumpTrack::Start(double) {
  from = get ? get() : end;
}
void JumpTrack::Apply(float eased) const {
  Vec3 v = Lerp(from, end, eased);
  if (jumps > 0) {
    // Hops divide the eased progress. With 2 jumps, 0.25 is the middle of the first and adds the
    // full power to y; 0.5 and 1 touch the straight line.
    const float hops = eased * static_cast<float>(jumps);
    const float s = hops - std::floor(hops);  // progress through the current hop
    v.y += power * 4 * s * (1 - s);           // out-quad up the first half, back down the second
  }
  if (set) set(v);
}
void JumpTrack::Finish() const {
  if (set) set(end);
}

void PunchTrack::Start(double duration) {
  start = get ? get() : Vec3{};
  keys.clear();
  const float e = std::clamp(elasticity, 0.0f, 1.0f);
  // At least one swing, however short the punch. Vibrato 4 over 0.5 s gives 2 swings; the pieces
  // last 1, 1.5 and 2 of 4.5 units, so the peaks fall at about 0.22 and 0.56, with strengths 1 and
  // 0.5.
  const int swings = std::max(1, static_cast<int>(std::lround(std::max(0.0, vibrato * duration))));
  // Swing i lasts 1 + i / swings units, so each is a little longer than the one before.
  std::vector<float> ends;
  ends.reserve(static_cast<size_t>(swings) + 1);
  float total = 0;
  for (int i = 0; i <= swings; ++i) {
    total += 1 + static_cast<float>(i) / static_cast<float>(swings);
    ends.push_back(total);
  }
  keys.push_back({0, {}});
  for (int i = 0; i < swings; ++i) {
    const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
    // Odd swings go the other way, scaled by elasticity; at 0 they only return to rest.
    const float side = (i % 2 == 0) ? strength : -strength * e;
    keys.push_back({ends[static_cast<size_t>(i)] / total, punch * side});
  }
  keys.push_back({1, {}});
}
Vec3 PunchTrack::OffsetAt(float eased) const {
  if (keys.size() < 2 || eased <= 0) return {};
  if (eased >= 1) return {};
  // The first key is at 0 and eased is above 0, so `next` is at least the second key and next - 1
  // exists.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), eased, [](float t, const Key& k) { return t < k.at; });
  if (next == keys.end()) return {};
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.at - a.at;
  const float u = span > 0 ? (eased - a.at) / span : 1;
  return Lerp(a.offset, b.offset, Evaluate(Ease::InOutSine, u));
}
void PunchTrack::Apply(float eased) const {
  Vec3 v = start + OffsetAt(eased);
  // Rounds the summed position, not the offset; Finish still writes the start unrounded.
  if (snapping) v = Snap(v);
  if (set) set(v);
}
void PunchTrack::Finish() const {
  if (set) set(start);
}

void PathTrack::Start(double) {
  points.clear();
  lengths.clear();
  const Vec3 here = get ? get() : (listed.empty() ? Vec3{} : listed.front());
  // The path sets out from the current value, unless the first listed point is practically there,
  // which would add an almost empty segment. It also guarantees at least one point for front()
  // below.
  if (listed.empty() || Distance(here, listed.front()) > 1e-4f) points.push_back(here);
  points.insert(points.end(), listed.begin(), listed.end());
  const int res = std::max(1, resolution);
  const int segments = static_cast<int>(points.size()) - 1;
  lengths.push_back(0);
  Vec3 prev = points.front();
  for (int i = 1; i <= segments * res; ++i) {
    const Vec3 p = PointAtParameter(static_cast<float>(i) / static_cast<float>(res));
    // Running length along straight pieces between samples, so a higher resolution follows the
    // curve more closely.
    lengths.push_back(lengths.back() + Distance(prev, p));
    prev = p;
  }
}

// The whole part picks the segment, the fraction the place in it: 1.25 is a quarter into the
// segment from point 1 to point 2. The curve passes through the points, and the end points are
// repeated where a neighbour is lacking.
Vec3 PathTrack::PointAtParameter(float param) const {
  const int segments = static_cast<int>(points.size()) - 1;
  if (segments <= 0) return points.empty() ? Vec3{} : points.front();
  if (param <= 0) return points.front();
  if (param >= static_cast<float>(segments)) return points.back();
  const int j = std::min(segments - 1, static_cast<int>(param));
  const float u = param - static_cast<float>(j);
  const auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, segments))]; };
  const Vec3 p0 = at(j - 1), p1 = at(j), p2 = at(j + 1), p3 = at(j + 2);
  const float u2 = u * u, u3 = u2 * u;
  const auto axis = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

// Going by distance keeps long segments from being crossed faster than short ones. With lengths 0,
// 1, 3 and resolution 1, distance 2 is halfway through the second piece, parameter 1.5.
Vec3 PathTrack::PointAtDistance(float distance) const {
  if (lengths.size() < 2) return points.empty() ? Vec3{} : points.front();
  if (distance <= 0) return points.front();
  if (distance >= lengths.back()) return points.back();
  const auto next = std::upper_bound(lengths.begin(), lengths.end(), distance);
  const size_t i = static_cast<size_t>(next - lengths.begin());  // piece (i-1, i) holds the distance
  const float a = lengths[i - 1], b = lengths[i];
  const float frac = b > a ? (distance - a) / (b - a) : 0;
  const int res = std::max(1, resolution);
  return PointAtParameter((static_cast<float>(i - 1) + frac) / static_cast<float>(res));
}

void PathTrack::Apply(float eased) const {
  if (set) set(PointAtDistance(eased * TotalLength()));
}
void PathTrack::Finish() const {
  // Before Start there are no points, and nothing is written.
  if (set && !points.empty()) set(points.back());
}

}  // namespace tween
