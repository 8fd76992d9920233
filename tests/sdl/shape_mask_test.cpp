// Rounded shapes seen twice at one size are copied from a cached mask; the copy must look like the
// outline fill it replaces, whatever the turn, mirror or uneven scale.

#include <gtest/gtest.h>

#include "frame_pixels.h"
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

TEST(ShapeMask, LooksLikeTheOutlineFillItReplaces) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  OffscreenFrame frame(360, 640);
  ASSERT_TRUE(frame.ok()) << frame.error();
  Fonts fonts;
  Painter painter(frame.renderer(), fonts, POMRIT_TEST_DATA_DIR, [](const std::string&) {});

  DrawShapes(painter);  // first sight: filled as outlines
  const FramePixels filled(frame);
  EXPECT_EQ(painter.CachedTextures(), 0u);
  DrawShapes(painter);  // the same sizes again: from masks
  const FramePixels masked(frame);
  EXPECT_EQ(painter.CachedTextures(), 5u);

  // Every pixel of the copy is found in the outline fill at most one pixel away (the renderers place
  // a turned copy to the nearest pixel), and on average the two hardly differ.
  const Likeness likeness = Compare(masked, filled);
  EXPECT_EQ(likeness.far, 0);
  EXPECT_LT(likeness.meanDifference, 0.5);
}

}  // namespace
}  // namespace sdlfront
