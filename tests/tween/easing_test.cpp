/*
 * Checks the easing curves two ways: against worked values at chosen times, then by sweeping each
 * curve from 0 to 1 and converting its name there and back.
 */
#include "tween/easing.h"

#include <gtest/gtest.h>

namespace {

using tween::Ease;

struct Case {
  Ease ease;
  float t;
  float expected;
};

TEST(Easing, KnownPoints) {
  // Most rows can be checked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InOutSine, 0.25f, 0.14644662f},
      {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-6f) << tween::EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithinRange) {
  // The sweep relies on InOutSine being the last enumerator; a curve added after it would go
  // untested until this bound moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_EQ(tween::Evaluate(ease, 0), 0) << tween::EaseName(ease);
    EXPECT_EQ(tween::Evaluate(ease, 1), 1) << tween::EaseName(ease);
    float prev = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = tween::Evaluate(ease, i / 100.0f);
      // The slack of 1e-6 allows for float rounding on flat stretches.
      EXPECT_GE(v, prev - 1e-6f) << tween::EaseName(ease) << " must not turn back";
      EXPECT_LE(v, 1.0f);
      prev = v;
    }
    EXPECT_EQ(tween::EaseFromName(tween::EaseName(ease)), ease);
  }
  EXPECT_FALSE(tween::EaseFromName("OutBounce").has_value());
}

}  // namespace
