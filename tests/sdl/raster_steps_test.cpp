// The sizes emoji and text are rasterised at: never smaller than where they are drawn, less than a step
// larger, and bounded whatever the content's numbers.

#include "platform/sdl/raster_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sdlfront {
namespace {

constexpr float kStep = 1.1225f;  // 2^(1/6)
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(RasterSteps, PixelStepsAreAtOrAboveTheSizeAndBounded) {
  for (float pixels = 1.5f; pixels < kLargestRaster; pixels *= 1.01f) {
    const int step = PixelStep(pixels);
    EXPECT_GE(static_cast<float>(step), pixels - 1e-3f) << pixels;
    EXPECT_LE(static_cast<float>(step), std::max(pixels * kStep + 1, pixels + 1)) << pixels;
  }
  // A growing emoji meets few sizes: from 100 to 1000 pixels, about twenty.
  int sizes = 0, last = 0;
  for (int p = 100; p <= 1000; ++p) {
    const int step = PixelStep(static_cast<float>(p));
    sizes += step != last;
    last = step;
  }
  EXPECT_LE(sizes, 21);
  const struct {
    float pixels;
    int step;
  } edges[] = {{kNaN, 1}, {-5, 1}, {0, 1}, {0.7f, 1}, {12.2f, 13}, {16, 16}, {5000, kLargestRaster},
               {1e30f, kLargestRaster}, {kInf, kLargestRaster}};
  for (const auto& e : edges) EXPECT_EQ(PixelStep(e.pixels), e.step) << e.pixels;
}

TEST(RasterSteps, ScaleStepsKeepOneAndStayFinite) {
  EXPECT_FLOAT_EQ(ScaleStep(1), 1);
  EXPECT_FLOAT_EQ(ScaleStep(2), 2);
  EXPECT_NEAR(ScaleStep(1.5f), std::exp2(4.0f / 6), 1e-4);
  EXPECT_NEAR(ScaleStep(0.5f), 0.5f, 1e-5);
  for (float scale : {kNaN, 0.0f, -2.0f}) EXPECT_FLOAT_EQ(ScaleStep(scale), 1) << scale;
  for (float scale : {1e30f, kInf}) EXPECT_LE(ScaleStep(scale), kLargestScale * kStep) << scale;
  EXPECT_GT(ScaleStep(1e-30f), 0);
}

}  // namespace
}  // namespace sdlfront
