// What a stage shows, drawn as the window draws it, in the moments a player sees it: the game's own
// content, driven by its pointer, on the headless clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/engine_game.h"
#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/store/memory_storage.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_front.h"

namespace sdlfront {
namespace {

namespace fs = std::filesystem;

class StagePictures : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pomrit-pictures-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    engine::EngineConfig config;
    config.contentDir = POMRIT_CONTENT_DIR;
    app::AddGameSounds(config);
    config.dataDir = dir_ / "data";
    config.storage = std::make_shared<engine::MemoryStorage>();
    engine_ = std::make_unique<engine::Engine>(config);
    app::RegisterAllComponents(engine_->registry());
    std::string error;
    ASSERT_TRUE(engine_->Boot(&error)) << error;
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }
  void Go(const std::string& scene) {
    engine_->LoadScene(scene);
    Seconds(0.1);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine_->RunFrame();
  }
  PixelImage Shot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(RenderScreenshot(*engine_, dir_ / name, &error)) << error;
    auto image = LoadPng(dir_ / name, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : PixelImage{};
  }
  // Pixels of `row` (from the top) that differ between the two pictures by more than a shade.
  static int RowDiffers(const PixelImage& a, const PixelImage& b, int row) {
    int off = 0;
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.At(x, row);
      const std::uint8_t* q = b.At(x, row);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - q[c]) > 8) {
          ++off;
          break;
        }
      }
    }
    return off;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

// Stage nine's rain falls behind the header and the item bar: mid-rain they look as they did before.
TEST_F(StagePictures, StageNinesRainFallsBehindTheHeaderAndTheItemBar) {
  Go("GameScene9");
  const PixelImage calm = Shot("calm.png");
  engine_->input().PointerDown({0, 100});  // the tree
  Seconds(2.2);
  engine_->input().PointerUp({0, 100});
  Seconds(0.8);
  const PixelImage rain = Shot("rain.png");
  ASSERT_EQ(calm.width, rain.width);
  // Some rows of the play area do change, so the rain is falling.
  EXPECT_GT(RowDiffers(calm, rain, 640) + RowDiffers(calm, rain, 800), 0);
  // Header rows (the canvas top 190 units) and the item bar's rows, down to the banner.
  for (int row : {20, 100, 180, 1030, 1090, 1150}) {
    EXPECT_EQ(RowDiffers(calm, rain, row), 0) << "row " << row;
  }
}

// Stage three's catch ends with the fish hanging from the hook: the hook's bend (near the bottom of
// the cast rod's picture, its line on the picture's right) lies in the front half of the fish.
TEST_F(StagePictures, StageThreesFishHangsFromTheHook) {
  Go("GameScene3");
  app::EngineGame game(*engine_);
  ASSERT_EQ(game.Call(std::nullopt, "GameManager", "Stage3Clear", std::nullopt), "");
  Seconds(4.5);
  const engine::GameObject* rod = engine_->Find("Rod");
  const engine::GameObject* fish = engine_->Find("Fish");
  ASSERT_TRUE(rod && fish);
  const engine::Vec3 r = rod->position();
  const engine::Vec2 size = rod->rectSize();
  // The hook's bend in the picture: 229 of 300 across, 451 of 460 down.
  const float hookX = r.x - size.x / 2 + size.x * 229 / 300;
  const float hookY = r.y + size.y / 2 - size.y * 451 / 460;
  const engine::Vec3 f = fish->position();
  const engine::Vec2 body = fish->rectSize();
  EXPECT_GT(hookX, f.x - body.x / 2) << "the hook is left of the fish";
  EXPECT_LT(hookX, f.x) << "the fish's mouth is on its left";
  EXPECT_GT(hookY, f.y - body.y / 3) << "the hook is under the fish";
  EXPECT_LT(hookY, f.y + body.y / 4) << "the hook hangs above the fish";
}

}  // namespace
}  // namespace sdlfront
