// A scene change through the fader: the pictures of the scene to come are made on the painter's
// workers while the cover darkens, so the new scene's first frame takes them ready instead of
// rasterising them itself, and draws exactly what a painter that made nothing ahead draws. The game's
// own content, on the headless clock, drawn by the software renderer off screen as the window draws it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "core/scene_change.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/memory_storage.h"
#include "frame_pixels.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_changes.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

namespace fs = std::filesystem;

class SceneChangePictures : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    ASSERT_TRUE(frame_.ok()) << frame_.error();
    dir_ = fs::temp_directory_path() / ("pomrit-scene-change-" + std::to_string(::getpid()));
    engine::EngineConfig config;
    config.contentDir = POMRIT_CONTENT_DIR;
    app::AddGameSounds(config);
    config.dataDir = dir_;
    config.storage = std::make_shared<engine::MemoryStorage>();
    engine_ = std::make_unique<engine::Engine>(config);
    app::RegisterAllComponents(engine_->registry());
    std::string error;
    ASSERT_TRUE(engine_->Boot(&error)) << error;
    fonts_ = std::make_unique<Fonts>(FindFonts(engine_->Setting("font.text")), quiet_);
    painter_ = NewPainter();
    painter_->SetViewport(viewport_);
    changes_ = std::make_unique<SceneChanges>(*engine_, *painter_);
    changes_->SetViewport(viewport_);
  }
  void TearDown() override {
    changes_.reset();
    painter_.reset();
    engine_.reset();
    fs::remove_all(dir_);
  }
  std::unique_ptr<Painter> NewPainter() {
    auto painter = std::make_unique<Painter>(frame_.renderer(), *fonts_, POMRIT_CONTENT_DIR, quiet_);
    painter->DrawOnto(frame_.surface());
    return painter;
  }
  // One frame of the game as the window plays and draws it.
  void Frame() {
    engine_->RunFrame();
    changes_->Loaded();
    Draw(*painter_);
  }
  void Draw(Painter& painter) {
    painter.BeginFrame(viewport_);
    DrawScene(*engine_, painter);
    SDL_RenderPresent(frame_.renderer());
  }
  // Plays frames until `scene` has loaded, giving the workers the time the fade gives them after each
  // frame (the cover darkens for half a second, thirty frames), or none (a machine too slow for them).
  // The last frame played is the scene's first, not drawn yet.
  bool PlayUntilLoaded(const std::string& scene, bool workersKeepUp = true) {
    for (int i = 0; i < 200 && engine_->activeSceneName() != scene; ++i) {
      engine_->RunFrame();
      if (engine_->activeSceneName() == scene) return true;
      changes_->Loaded();
      Draw(*painter_);
      if (workersKeepUp) painter_->FinishPreparing();
    }
    return engine_->activeSceneName() == scene;
  }
  // The cover is fully dark over a scene's first frame: it is taken off to compare what lies under it.
  void Uncover() {
    if (engine::GameObject* cover = engine_->FindIncludingInactive("SceneFader/FadeCover")) cover->SetActive(false);
  }

  SdlSession session_{SDL_INIT_VIDEO, "offscreen"};
  OffscreenFrame frame_{static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
  const Viewport viewport_ = FitCanvas(frame_.width(), frame_.height());
  const Painter::Log quiet_ = [](const std::string&) {};
  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SceneChanges> changes_;
};

// The player's way in and out: title, stage select, stage one, back to the title, and on. The stage
// select's first visit writes its twenty buttons' numbers from code as it loads: texts no file holds,
// rendered by the frame that first draws them.
TEST_F(SceneChangePictures, ASceneReachedThroughTheFaderRasterisesNothingInItsFirstFrame) {
  struct Change {
    std::string scene;
    bool textsFromCode = false;
  };
  const std::vector<Change> changes = {
      {"StageSelect", true}, {"GameScene1"}, {"TitleScene"}, {"GameScene20"}, {"StageSelect"}, {"GameScene9"},
      {"ClearScene"},        {"TitleScene"},
  };
  for (int i = 0; i < 30; ++i) Frame();
  for (const Change& change : changes) {
    pomrit::ChangeScene(*engine_, change.scene);
    ASSERT_TRUE(PlayUntilLoaded(change.scene)) << change.scene;
    changes_->Loaded();
    Draw(*painter_);
    EXPECT_EQ(painter_->madeHere().pictures, 0) << "pictures rasterised in the first frame of " << change.scene;
    if (!change.textsFromCode) {
      EXPECT_EQ(painter_->madeHere().texts, 0) << "texts rendered in the first frame of " << change.scene;
    }
    for (int i = 0; i < 60; ++i) Frame();  // the cover lightens; the scene is played a while
  }
}

// What the first frame draws, made ahead or not, is the same: a fresh painter that made nothing ahead
// draws the same pixels once it has drawn the frame before (its second sight of a shape draws it from
// its mask, as a mask made ahead is drawn at first sight). That holds when the player changes their
// mind during the fade (a second scene asked for: both load in turn), for a scene reloaded, and when
// the workers could not finish in the fade's time.
TEST_F(SceneChangePictures, TheFirstFrameIsTheOneAPainterThatMadeNothingAheadDraws) {
  struct Change {
    std::vector<std::string> asked;  // in turn, ten frames apart
    bool workersKeepUp = true;
  };
  const std::vector<Change> changes = {
      {{"StageSelect"}},
      {{"GameScene5", "GameScene1"}},  // the second one asked for while the cover darkens to the first
      {{"GameScene1"}},                // the same scene again
      {{"TitleScene", "GameScene12"}},
      {{"GameScene19"}, false},
      {{"GameScene16", "StageSelect"}, false},
  };
  for (int i = 0; i < 30; ++i) Frame();
  for (const Change& change : changes) {
    for (std::size_t i = 0; i < change.asked.size(); ++i) {
      pomrit::ChangeScene(*engine_, change.asked[i]);
      if (i + 1 < change.asked.size()) {
        for (int f = 0; f < 10; ++f) Frame();
      }
    }
    for (const std::string& scene : change.asked) {
      ASSERT_TRUE(PlayUntilLoaded(scene, change.workersKeepUp)) << scene;
      Uncover();
      changes_->Loaded();
      Draw(*painter_);
      const FramePixels drawn(frame_);
      std::unique_ptr<Painter> fresh = NewPainter();
      Draw(*fresh);
      Draw(*fresh);
      EXPECT_TRUE(FramePixels(frame_) == drawn) << "the first frame of " << scene << " drew another picture";
    }
    for (int i = 0; i < 60; ++i) Frame();
  }
}

}  // namespace
}  // namespace sdlfront
