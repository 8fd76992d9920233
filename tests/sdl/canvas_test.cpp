#include "platform/sdl/canvas.h"

#include <gtest/gtest.h>

namespace sdlfront {
namespace {

struct FitCase {
  int width, height;
  float scale, left, top;
};

TEST(Canvas, LetterboxesAndMapsBothWays) {
  const FitCase cases[] = {
      {720, 1280, 1.0f, 0, 0},         // exact
      {1440, 2560, 2.0f, 0, 0},        // HiDPI
      {1920, 1080, 0.84375f, 656, 0},  // landscape: bars left and right
      {720, 2000, 1.0f, 0, 360},       // tall phone: bars above and below
      {361, 640, 0.5f, 0, 0},          // odd width: the canvas sits on whole pixels
  };
  for (const FitCase& c : cases) {
    const Viewport v = FitCanvas(c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.left, c.left);
    EXPECT_FLOAT_EQ(v.top, c.top);
    // The canvas's top-left corner (-360, 640) is the first pixel of the picture, and back.
    const Point corner = CanvasToPixel(v, {-360, 640});
    EXPECT_FLOAT_EQ(corner.x, c.left);
    EXPECT_FLOAT_EQ(corner.y, c.top);
    const Point back = PixelToCanvas(v, CanvasToPixel(v, {123, -456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -456, 1e-3);
  }
  EXPECT_GT(FitCanvas(0, 0).scale, 0);  // a window being created has no size yet
}

}  // namespace
}  // namespace sdlfront
