/*
 * Checks the values that single tweens write between start and end: plain values, rotations,
 * jumps, punches and paths. Most tests play one tween on a Clock and compare the value at chosen
 * ticks with a figure worked out by hand from the easing. The first tick starts a tween without
 * moving it, so a length of n frames needs n + 1 ticks. Ends are compared exactly and points on
 * the way with a tolerance. Two tests call Start on a track directly, to look at the keys or
 * points it builds.
 */
#include "tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "clock.h"

namespace {

using tween::Ease;
using tween::Vec3;
using tweentest::Clock;
using tweentest::Point;
using tweentest::Value;

TEST(ValueTween, ReadsItsStartValueWhenItStartsNotWhenMade) {
  Clock c;
  Value x{10};
  c.runner.Play(tween::To(x.Get(), x.Set(), 20, 1.0).SetEase(Ease::Linear));
  x.v = 0;  // changed after the tween was made, before it started
  c.Tick();
  EXPECT_FLOAT_EQ(x.v, 0);
  c.TickTo(0.5);
  // Half of the way from 0 to 20. A start value read when the tween was made would give 15.
  EXPECT_NEAR(x.v, 10, 1e-4);
  c.TickTo(1.0);
  EXPECT_FLOAT_EQ(x.v, 20);
}

TEST(ValueTween, DefaultEasingIsOutQuadAndTheEndIsExact) {
  Clock c;
  Value x;
  c.runner.Play(tween::To(x.Get(), x.Set(), 100, 1.0));
  c.TickTo(0.25);
  // OutQuad at a quarter of the time is 1 - 0.75^2 = 0.4375, and the range is 100.
  EXPECT_NEAR(x.v, 43.75, 1e-3);
  c.TickTo(1.0);
  EXPECT_EQ(x.v, 100);
  EXPECT_EQ(c.runner.ActiveCount(), 0u);
}

TEST(ValueTween, VectorsMoveEveryAxisAndCompleteOnce) {
  Clock c;
  Point p{{1, 2, 3}};
  int completions = 0;
  c.runner.Play(tween::To(p.Get(), p.Set(), Vec3{11, -8, 3}, 0.5).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  }));
  c.TickTo(0.25);
  EXPECT_NEAR(p.v.x, 6, 1e-4);
  EXPECT_NEAR(p.v.y, -3, 1e-4);
  // Runs on well past the 0.5 s end, so a second completion would be counted.
  c.TickTo(2.0);
  EXPECT_EQ(p.v, (Vec3{11, -8, 3}));
  EXPECT_EQ(completions, 1);
}

TEST(ValueTween, TweensAndDelayedCallsKeepOneClock) {
  // A delayed call and a tween of the same length made together end in the same update.
  Clock c;
  Value x;
  int calls = 0;
  c.runner.Play(tween::To(x.Get(), x.Set(), 1, 1.0).SetEase(Ease::Linear));
  c.runner.DelayedCall(
      1.0, [&] { ++calls; }, c.owner);
  // Runs ticks 0 to 59, which is 59/60 s after the start, so both must be one tick short of their
  // end.
  c.Tick(60);
  EXPECT_LT(x.v, 1);
  EXPECT_EQ(calls, 0);
  c.Tick();
  EXPECT_EQ(x.v, 1);
  EXPECT_EQ(calls, 1);
}

TEST(Rotation, TurnsTheShortWayAndLandsOnTheAngleAskedFor) {
  struct Case {
    float from, to, midway;
  };
  // Midway angles are not wrapped: 350 to 10 goes up 20 and passes 360, 10 to 350 goes down 20 and
  // passes 0, and -170 to 170 passes -180.
  const Case cases[] = {{350, 10, 360}, {10, 350, 0},  {0, 40, 20},
                        {40, 0, 20},    {0, -40, -20}, {-170, 170, -180}};
  for (const auto& k : cases) {
    Clock c;
    Point p{{0, 0, k.from}};
    c.runner.Play(tween::RotateTo(p.Get(), p.Set(), {0, 0, k.to}, 1.0).SetEase(Ease::Linear));
    c.TickTo(0.5);
    EXPECT_NEAR(p.v.z, k.midway, 1e-3) << k.from << " -> " << k.to;
    c.TickTo(1.0);
    // The exact angle asked for, even where the turn counted on past it: 350 + 20 would be 370,
    // but 10 must be written.
    EXPECT_EQ(p.v.z, k.to);
  }
}

TEST(Jump, HopsToThePowerAndLandsOnTheEnd) {
  Clock c;
  Point p{{290, -40, 0}};
  float highest = -1e9f;
  int landings = 0;
  bool airborne = false;
  c.runner.Play(tween::Jump(p.Get(), p.Set(), {290, -50, 0}, 100, 2, 2.0).SetEase(Ease::Linear));
  for (int f = 0; f <= 120; ++f) {
    c.Tick();
    // The jump starts and lands at different heights, so the rise is measured from the straight
    // line between them, -40 to -50 over 120 ticks.
    const float ground = -40 + (-10) * static_cast<float>(f) / 120;
    const float rise = p.v.y - ground;
    highest = std::max(highest, rise);
    // Two thresholds make one landing per hop: it counts only when the rise falls below 1 after
    // having been above 50, so several low frames in a row add nothing.
    if (rise > 50) airborne = true;
    if (airborne && rise < 1) {
      ++landings;
      airborne = false;
    }
    EXPECT_FLOAT_EQ(p.v.x, 290);
  }
  EXPECT_NEAR(highest, 100, 0.5);
  EXPECT_EQ(landings, 2);
  EXPECT_EQ(p.v, (Vec3{290, -50, 0}));
}

TEST(Jump, TheTweenEasingDrivesTheWholeJump) {
  Clock c;
  Point p{{0, 0, 0}};
  c.runner.Play(tween::Jump(p.Get(), p.Set(), {100, 0, 50}, 20, 1, 1.0).SetEase(Ease::OutCubic));
  c.TickTo(0.5);
  // OutCubic at half time is 0.875, which applies to x and z directly. The height follows 4 * p *
  // (1 - p) with the same p, so it is already coming down, at 8.75.
  EXPECT_NEAR(p.v.x, 87.5, 1e-3);
  EXPECT_NEAR(p.v.z, 43.75, 1e-3);
  EXPECT_NEAR(p.v.y, 20 * 4 * 0.875 * 0.125, 1e-3);
}

TEST(Punch, ShakesWithinThePunchAndReturnsExactlyToTheStart) {
  struct Case {
    Vec3 start, punch;
    double duration;
    int vibrato;
    float elasticity;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, 2.1, 100, 1},
      {{12.5f, -3, 0}, {10, 0, 0}, 1.0, 10, 1},
      {{0, 0, 0}, {50, 0, 0}, 5.0, 50, 0.5f},
  };
  for (const auto& k : cases) {
    Clock c;
    Point p{k.start};
    c.runner.Play(tween::Punch(p.Get(), p.Set(), k.punch, k.duration, k.vibrato, k.elasticity));
    float most = 0, least = 0;
    int crossings = 0;
    float prev = 0;
    const int frames = static_cast<int>(k.duration * 60);
    for (int f = 0; f < frames; ++f) {
      c.Tick();
      const Vec3 off = p.v - k.start;
      // The offset as a share of the punch: 1 is the full punch and negative is the far side. With
      // a punch of 10 on z, an offset of -5 gives -50 / 100 = -0.5.
      const float along = (off.x * k.punch.x + off.y * k.punch.y + off.z * k.punch.z) /
                          (k.punch.x * k.punch.x + k.punch.y * k.punch.y + k.punch.z * k.punch.z);
      EXPECT_LE(along, 1.0f + 1e-5f);
      // Elasticity limits the swing past the start: at 0.5 it may go back by at most half of the
      // punch.
      EXPECT_GE(along, -k.elasticity - 1e-5f);
      most = std::max(most, along);
      least = std::min(least, along);
      // Values within 0.05 of the start are ignored and do not update prev, so a crossing needs a
      // real swing on both sides.
      if ((prev > 0.05f && along < -0.05f) || (prev < -0.05f && along > 0.05f)) ++crossings;
      if (std::abs(along) > 0.05f) prev = along;
    }
    // The loop ended one tick before the full duration; this one completes the punch.
    c.Tick();
    EXPECT_EQ(p.v, k.start) << "home exactly at the end";
    EXPECT_GT(most, 0.8f) << "swings toward the punch";
    EXPECT_LT(least, -0.2f * k.elasticity) << "and back past the start";
    EXPECT_GE(crossings, 2);
  }
}

TEST(Punch, SwingsWeakenAndLengthen) {
  tween::PunchTrack t{{}, {}, {10, 0, 0}, 10, 1, false, {}, {}};
  t.Start(1.0);
  ASSERT_GE(t.keys.size(), 6u);
  // Begins at 2 because the time check looks two keys back, and leaves out the last key.
  for (size_t i = 2; i + 1 < t.keys.size(); ++i) {
    EXPECT_LT(std::abs(t.keys[i].offset.x), std::abs(t.keys[i - 1].offset.x) + 1e-6f);
    EXPECT_GT(t.keys[i].at - t.keys[i - 1].at, t.keys[i - 1].at - t.keys[i - 2].at - 1e-6f);
  }
}

TEST(Punch, SnappingKeepsWholeUnits) {
  Clock c;
  Point p{{3, 7, 0}};
  // The last argument turns snapping on. The start x of 3 is whole, so start plus offset must be
  // whole in each frame.
  c.runner.Play(tween::Punch(p.Get(), p.Set(), {10, 0, 0}, 1.0, 10, 1, true));
  for (int f = 0; f < 60; ++f) {
    c.Tick();
    EXPECT_EQ(p.v.x, std::round(p.v.x));
    EXPECT_EQ(p.v.y, 7);
  }
  c.Tick();
  EXPECT_EQ(p.v, (Vec3{3, 7, 0}));
}

// An empty trail returns 1e9, which fails the distance check that uses it.
float NearestApproach(const std::vector<Vec3>& trail, Vec3 point) {
  float best = 1e9f;
  for (const auto& q : trail) best = std::min(best, tween::Distance(q, point));
  return best;
}

TEST(Path, PassesEveryPointAndEndsOnTheLast) {
  Clock c;
  // Starts at z 0, one unit from the first path point at z 1, so the path has to lead to that
  // point first.
  Point p{{-360, -388, 0}};
  const std::vector<Vec3> points{{-360, -388, 1}, {-700, -100, 1}, {-360, -21, 1}};
  c.runner.Play(tween::Path(p.Get(), p.Set(), points, 2.0).SetEase(Ease::Linear));
  std::vector<Vec3> trail;
  for (int f = 0; f <= 120; ++f) {
    c.Tick();
    trail.push_back(p.v);
  }
  EXPECT_EQ(p.v, points.back());
  // 60 fps over ~800 units: neighbouring frames are < 7 units apart, so each point is passed within that.
  for (const auto& q : points) EXPECT_LT(NearestApproach(trail, q), 4.0f) << q.x << "," << q.y;
}

TEST(Path, StartsFromTheCurrentPositionOnlyWhenItIsNotTheFirstPoint) {
  // The start position differs from the first point only in z, and that is enough for Start to put
  // it in front, making three points.
  tween::PathTrack moved{[] { return Vec3{0, 0, 0}; }, {}, {{0, 0, 1}, {10, 0, 1}}, 10, {}, {}};
  moved.Start(1);
  EXPECT_EQ(moved.points.size(), 3u);
  EXPECT_EQ(moved.points.front(), (Vec3{0, 0, 0}));

  // Already on the first point, so nothing is added. A doubled point would make a segment of zero
  // length.
  tween::PathTrack there{[] { return Vec3{0, 0, 1}; }, {}, {{0, 0, 1}, {10, 0, 1}}, 10, {}, {}};
  there.Start(1);
  EXPECT_EQ(there.points.size(), 2u);
  EXPECT_FLOAT_EQ(there.TotalLength(), 10);
}

TEST(Path, TravelsAtConstantSpeedWithTheEasingOnTheDistance) {
  Clock c;
  Point p{{0, 0, 0}};
  // A right-angle bend between a short and a long segment: equal times must still cover about equal
  // lengths (timed by curve parameter instead, the long segment would run three times as fast).
  c.runner.Play(
      tween::Path(p.Get(), p.Set(), {{0, 0, 0}, {100, 0, 0}, {100, 300, 0}}, 1.0).SetEase(Ease::Linear));
  std::vector<float> steps;
  Vec3 prev = p.v;
  for (int f = 0; f < 60; ++f) {
    c.Tick();
    // The first tick only starts the path and covers no distance, so its step would make the
    // smallest one zero.
    if (f > 0) steps.push_back(tween::Distance(prev, p.v));
    prev = p.v;
  }
  // The first and last steps are left out of the comparison. The loop stops at tick 59, before the
  // path ends, so the steps compared are full frames of travel.
  const auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
  EXPECT_LT(*hi / *lo, 1.25f);
}

}  // namespace
