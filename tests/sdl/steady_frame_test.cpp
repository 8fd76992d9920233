// A frame that draws what the previous frame drew makes no new texture and allocates nothing.

#include <gtest/gtest.h>

#include "counting_new.h"
#include "engine/engine.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_session.h"
#include "platform/posix/posix_storage.h"

namespace sdlfront {
namespace {

// The list mixes plain shapes, an emoji, an svg picture and wrapped and unwrapped text, so that
// work repeated on every frame by one kind of drawing shows up in the counts. All arguments are
// constants, so each call asks for exactly the same picture.
void DrawEverything(Painter& painter) {
  painter.BeginFrame(FitCanvas(720, 1280));
  painter.Sprite({{0, 0}}, "rect", 720, 1280, 0, {0.75f, 0.89f, 0.96f, 1});
  painter.Sprite({{0, 300}, 1, 1, 12}, "round", 500, 300, 24, {1, 1, 1, 0.95f});
  painter.Sprite({{-200, -100}}, "circle", 150, 150, 0, {0.96f, 0.77f, 0.26f, 1});
  painter.Sprite({{200, 200}, 1, 1, 30}, "rect", 100, 60, 0, {0.2f, 0.5f, 0.8f, 1});
  painter.Sprite({{0, -100}, -1, 1, 10}, "emoji:🐧", 200, 200, 0, {1, 1, 1, 1});
  painter.Sprite({{0, 400}}, "svg:art/hills.svg", 720, 360, 0, {1, 1, 1, 1});
  painter.Text({{0, 150}}, "ペンギン🐧は「さかな」をさがしています。タップしてね！", 32, 400, 200,
               {0.17f, 0.17f, 0.17f, 1});
  painter.Text({{0, -500}, 0.5f, 0.5f, 0}, "Score 202", 48, 0, 0, {0, 0, 0, 1}, HAlign::Left, VAlign::Top,
               true);
}

TEST(SteadyFrame, RepeatsWithoutNewTexturesOrAllocations) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  OffscreenFrame frame(720, 1280);
  ASSERT_TRUE(frame.ok()) << frame.error();
  int logged = 0;
  Fonts fonts(FindFonts(), [&](const std::string&) { ++logged; });
  Painter painter(frame.renderer(), fonts, std::filesystem::path(POMRIT_TEST_DATA_DIR) / "content",
                  [&](const std::string&) { ++logged; });

  // The first two draws may fill caches and grow buffers; only the third is measured.
  DrawEverything(painter);
  DrawEverything(painter);
  const std::size_t textures = painter.CachedTextures();
  // Read last, directly before the measured draw, so that nothing else falls between the two
  // readings.
  const long before = AllocationsSoFar();
  DrawEverything(painter);
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_EQ(painter.CachedTextures(), textures);
  // Fonts and painter share this counter, and it covers all three draws: a message from either one
  // fails the test, even if it came while warming up.
  EXPECT_EQ(logged, 0);
}

// The same through the engine: the draw list of an unchanged scene is rebuilt in place.
TEST(SteadyFrame, RedrawingAnUnchangedSceneAllocatesNothing) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  OffscreenFrame frame(720, 1280);
  ASSERT_TRUE(frame.ok()) << frame.error();
  const std::filesystem::path content = std::filesystem::path(POMRIT_TEST_DATA_DIR) / "content";
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pomrit-steady-frame";
  engine::EngineConfig config;
  config.contentDir = content;
  config.dataDir = data;
  config.storage = std::make_shared<posix::PosixStorage>();
  engine::Engine engine(config);
  std::string error;
  ASSERT_TRUE(engine.Boot(&error)) << error;
  // The engine runs a single frame and none after it, so the scene stays the same through all the
  // draws below.
  engine.RunFrame();
  // With an empty list the draws would have nothing to do, and a count of zero would prove
  // nothing.
  ASSERT_FALSE(engine.DrawList().empty());
  Fonts fonts(FindFonts(), [](const std::string&) {});
  Painter painter(frame.renderer(), fonts, content, [](const std::string&) {});

  // Warm-up again, this time for the engine's draw list as well as the painter.
  for (int i = 0; i < 2; ++i) {
    painter.BeginFrame(FitCanvas(720, 1280));
    DrawScene(engine, painter);
  }
  // The count takes in BeginFrame too, not just the drawing of the scene.
  const long before = AllocationsSoFar();
  painter.BeginFrame(FitCanvas(720, 1280));
  DrawScene(engine, painter);
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace sdlfront
