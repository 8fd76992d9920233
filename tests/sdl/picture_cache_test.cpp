// Pictures are rasterised for the output size and kept per size. Whatever the window went through
// (a run of resizes, a renderer that lost its textures), the next frame is the one a fresh painter
// draws: no texture made for another size, or lost by the renderer, is ever shown again.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame_pixels.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

// Stage one's right view: the wide backdrop with the dashed ring, an emoji and a line of text.
void Draw(Painter& painter, const Viewport& viewport) {
  painter.BeginFrame(viewport);
  painter.Sprite({{-360, 0}}, "svg:art/stages/stage1.svg", 1440, 1280, 0, {1, 1, 1, 1});
  painter.Sprite({{170, -210}}, "emoji:🦈", 200, 200, 0, {1, 1, 1, 1});
  painter.Text({{0, 490}}, "おなかが すいた ペンギンに さかなを あげよう", 30, 660, 60, {0.17f, 0.17f, 0.17f, 1});
}

// An offscreen frame of the game's own size, and the game's fonts.
class PictureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(frame.ok()) << frame.error();
  }
  SdlSession session{SDL_INIT_VIDEO, "offscreen"};
  OffscreenFrame frame{708, 1260};
  Fonts fonts{FindFonts(), [](const std::string&) {}};
};

TEST_F(PictureCache, AFrameAfterResizesOrLostTexturesIsTheOneAFreshPainterDraws) {
  const auto ignore = [](const std::string&) {};
  const Viewport home = FitCanvas(708, 1260);

  Painter fresh(frame.renderer(), fonts, POMRIT_CONTENT_DIR, ignore);
  Draw(fresh, home);
  const FramePixels expected(frame);

  Painter painter(frame.renderer(), fonts, POMRIT_CONTENT_DIR, ignore);
  Draw(painter, home);
  // The window's sizes on the way: landscape, a small phone, then back.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{880, 600}, {360, 640}, {880, 600}}) {
    Draw(painter, FitCanvas(w, h));
  }
  Draw(painter, home);
  EXPECT_TRUE(FramePixels(frame) == expected) << "a picture made for another size was drawn";

  painter.ForgetTextures();
  EXPECT_EQ(painter.CachedTextures(), 0u);
  Draw(painter, home);
  EXPECT_TRUE(FramePixels(frame) == expected) << "the pictures were not made again after the renderer lost them";
}

// The first scene's texts and emoji are rendered on another thread before the window has a renderer;
// the first frame draws what drawing them then would have drawn.
TEST_F(PictureCache, TextsAndEmojiRenderedBeforeTheRendererAreTheOnesAFreshPainterDraws) {
  const auto ignore = [](const std::string&) {};
  const Viewport home = FitCanvas(708, 1260);
  const auto draw = [&home](Painter& painter) {
    Draw(painter, home);
    painter.Text({{0, -490}}, "Bold 🐟 and wrapped to the box", 44, 300, 140, {1, 0, 0, 1}, HAlign::Left,
                 VAlign::Middle, true);
  };

  Painter fresh(frame.renderer(), fonts, POMRIT_CONTENT_DIR, ignore);
  draw(fresh);
  const FramePixels expected(frame);

  Painter prepared(nullptr, fonts, POMRIT_CONTENT_DIR, ignore);
  prepared.SetViewport(home);
  prepared.PrepareEmoji({{170, -210}}, "🦈", 200, 200);
  prepared.PrepareText({}, "おなかが すいた ペンギンに さかなを あげよう", 30, 660, 60, false);
  prepared.PrepareText({}, "Bold 🐟 and wrapped to the box", 44, 300, 140, true);
  prepared.PrepareText({}, "never drawn", 20, 100, 40, false);
  prepared.RenderPrepared();
  prepared.SetRenderer(frame.renderer());
  draw(prepared);
  EXPECT_TRUE(FramePixels(frame) == expected);
}

// The rasteriser drew dashed strokes differently from one call to the next (a red double line across
// stage one after a few resizes): every picture of the game must come out the same whatever was
// rasterised before it.
TEST_F(PictureCache, EveryPictureOfTheGameComesOutTheSameWhateverWasDrawnBefore) {
  const std::filesystem::path content = POMRIT_CONTENT_DIR;
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "art")) {
    if (entry.path().extension() != ".svg") continue;
    ++pictures;
    const std::string sprite = "svg:" + entry.path().lexically_relative(content).generic_string();
    Painter painter(frame.renderer(), fonts, content, [](const std::string&) {});
    // At the two sizes of a backdrop: one view, and two side by side.
    const auto draw = [&](const Viewport& viewport) {
      painter.BeginFrame(viewport);
      painter.Sprite({{0, 0}}, sprite, 720, 1280, 0, {1, 1, 1, 0.5f});
      painter.Sprite({{-360, 0}}, sprite, 1440, 1280, 0, {1, 1, 1, 0.5f});
    };
    draw(FitCanvas(708, 1260));
    const FramePixels first(frame);
    draw(FitCanvas(880, 600));
    draw(FitCanvas(360, 640));
    draw(FitCanvas(708, 1260));
    EXPECT_TRUE(FramePixels(frame) == first) << sprite;
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace sdlfront
