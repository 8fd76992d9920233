// On the software renderer the painter turns pictures straight onto the frame's pixels instead of
// letting the renderer turn them: the frame must look like the renderer's own, whatever the angle,
// mirror, tint or fade, and nothing may land outside the canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frame_pixels.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

constexpr int kWidth = 360, kHeight = 640;

void DrawTurned(Painter& painter, const Viewport& viewport) {
  painter.BeginFrame(viewport);
  painter.Sprite({{0, 0}}, "rect", 720, 1280, 0, {0.75f, 0.89f, 0.96f, 1});
  painter.Sprite({{-150, 350}, 1, 1, 30}, "emoji:🐟", 200, 200, 0, {1, 1, 1, 1});
  painter.Sprite({{150, 350}, -1, 1, -75}, "emoji:🥔", 160, 160, 0, {1, 1, 1, 0.6f});
  painter.Sprite({{-150, 0}, 1.5f, -0.8f, 140}, "emoji:🐧", 180, 180, 0, {0.2f, 0.2f, 0.3f, 1});
  painter.Sprite({{150, 0}, 1, 1, 12}, "round", 220, 140, 30, {0.9f, 0.3f, 0.3f, 0.9f});
  painter.Sprite({{0, -350}, 1, 1, -20}, "svg:art/hills.svg", 500, 250, 0, {1, 1, 1, 1});
  // Mostly off the canvas's left edge.
  painter.Sprite({{-400, -100}, 1, 1, 45}, "emoji:🐟", 200, 200, 0, {1, 1, 1, 1});
}


TEST(TurnedBlit, LooksLikeTheRenderersOwnTurn) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  const std::filesystem::path content = std::filesystem::path(POMRIT_TEST_DATA_DIR) / "content";
  Fonts fonts(FindFonts(), [](const std::string&) {});
  // A letterboxed output, so that the canvas does not fill it: the bars must stay black.
  const Viewport viewport = FitCanvas(kWidth, kHeight - 40);
  const auto draw = [&](bool straight) {
    OffscreenFrame frame(kWidth, kHeight);
    Painter painter(frame.renderer(), fonts, content, [](const std::string&) {});
    if (straight) painter.DrawOnto(frame.surface());
    for (int i = 0; i < 3; ++i) DrawTurned(painter, viewport);  // the later frames turn from cached pixels
    return FramePixels(frame);
  };
  const FramePixels renderer = draw(false), straight = draw(true);
  // Nearly every pixel is found in the renderer's frame at most one pixel away (the two place a turned
  // picture to the pixel differently, and the renderer leaves the picture's edge unsmoothed), and on
  // average the two hardly differ. A picture mirrored or turned the wrong way misses thousands.
  const Likeness likeness = Compare(straight, renderer);
  EXPECT_LT(likeness.far, 200);
  EXPECT_LT(likeness.meanDifference, 1.5);
  // The bars: the rows under the canvas and the columns left of it.
  const int left = static_cast<int>(viewport.left), bottom = kHeight - 40;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x >= left && y < bottom) continue;
      ASSERT_EQ(straight.At(x, y, 0) + straight.At(x, y, 1) + straight.At(x, y, 2), 0)
          << "drawn on the bar at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace sdlfront
