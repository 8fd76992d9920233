// Rounded shapes seen twice at one size are copied from a cached mask; the copy must look like the
// outline fill it replaces, whatever the turn, mirror or uneven scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

void DrawShapes(Painter& painter) {
  painter.BeginFrame(FitCanvas(360, 640));
  painter.Sprite({{0, 0}}, "rect", 720, 1280, 0, {0.75f, 0.89f, 0.96f, 1});
  painter.Sprite({{0, 400}, 1, 1, 12}, "round", 500, 300, 24, {1, 1, 1, 0.95f});
  painter.Sprite({{-200, -100}}, "circle", 150, 150, 0, {0.96f, 0.77f, 0.26f, 1});
  painter.Sprite({{150, -300}, -1.5f, 0.5f, 0}, "round", 200, 200, 60, {0.9f, 0.3f, 0.3f, 1});
  painter.Sprite({{200, 150}, 1, 1, 30}, "rect", 100, 60, 0, {0.2f, 0.5f, 0.8f, 1});
  painter.Sprite({{-150, 150}, 1, 2, 45}, "circle", 90, 40, 0, {0.1f, 0.6f, 0.2f, 0.8f});
}

std::vector<Uint8> Pixels(SDL_Renderer* renderer) {
  std::vector<Uint8> pixels(360 * 640 * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 360 * 4);
  return pixels;
}

TEST(ShapeMask, LooksLikeTheOutlineFillItReplaces) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  OffscreenFrame frame(360, 640);
  ASSERT_TRUE(frame.ok()) << frame.error();
  Fonts fonts;
  Painter painter(frame.renderer(), fonts, POMRIT_TEST_DATA_DIR, [](const std::string&) {});

  DrawShapes(painter);  // first sight: filled as outlines
  const std::vector<Uint8> filled = Pixels(frame.renderer());
  EXPECT_EQ(painter.CachedTextures(), 0u);
  DrawShapes(painter);  // the same sizes again: from masks
  const std::vector<Uint8> masked = Pixels(frame.renderer());
  EXPECT_EQ(painter.CachedTextures(), 5u);

  // Every pixel of the copy is found in the outline fill at most one pixel away (the renderers place
  // a turned copy to the nearest pixel), and on average the two hardly differ.
  auto at = [](const std::vector<Uint8>& p, int x, int y, int c) {
    return static_cast<int>(p[(static_cast<std::size_t>(y) * 360 + static_cast<std::size_t>(x)) * 4 +
                              static_cast<std::size_t>(c)]);
  };
  long far = 0, total = 0;
  for (int y = 1; y < 639; ++y) {
    for (int x = 1; x < 359; ++x) {
      int nearest = 1 << 30;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int d = 0;
          for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(at(masked, x, y, c) - at(filled, x + dx, y + dy, c)));
          nearest = std::min(nearest, d);
        }
      }
      if (nearest > 48) ++far;
      for (int c = 0; c < 3; ++c) total += std::abs(at(masked, x, y, c) - at(filled, x, y, c));
    }
  }
  EXPECT_EQ(far, 0);
  EXPECT_LT(static_cast<double>(total) / (358.0 * 638.0 * 3.0), 0.5);
}

}  // namespace
}  // namespace sdlfront
