// The five stage scenes of the game's own content load, and hold what every stage needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/register_ads.h"
#include "core/game_manager.h"
#include "core/register_core_components.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "frontend/register_frontend.h"
#include "stages/register_stage_components.h"

namespace {

class StageContentTest : public ::testing::TestWithParam<int> {
 public:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / ("pomrit-stage-content-" + std::to_string(GetParam()));
    std::filesystem::create_directories(data_);
    engine::EngineConfig config;
    config.contentDir = POMRIT_CONTENT_DIR;
    config.dataDir = data_;
    eng = std::make_unique<engine::Engine>(config);
    pomrit::RegisterCoreComponents(eng->registry());
    pomrit::RegisterStageComponents(eng->registry());
    pomrit::RegisterFrontendComponents(eng->registry());
    pomrit::RegisterAdsComponents(eng->registry());
  }
  void TearDown() override {
    eng.reset();
    std::filesystem::remove_all(data_);
  }
  std::unique_ptr<engine::Engine> eng;

 private:
  std::filesystem::path data_;
};

TEST_P(StageContentTest, LoadsWithItsControllerAndEveryClip) {
  const std::string scene = "GameScene" + std::to_string(GetParam());
  ASSERT_EQ(eng->CheckScene(scene), "");
  eng->LoadScene(scene);
  eng->RunFrame();
  ASSERT_EQ(eng->activeSceneName(), scene) << eng->lastLoadError();
  auto* gm = pomrit::FindGameManager(*eng);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->stageNo, GetParam());
  for (const auto& [key, clip] : pomrit::BuildSoundRegistry(*gm)) {
    EXPECT_EQ(clip.name, key) << "the clip of " << key;
    EXPECT_GT(clip.duration, 0) << key;
  }
  EXPECT_TRUE(gm->CanvasClear && gm->CanvasMenu && gm->CanvasHint && gm->CanvasAnswer);
}

INSTANTIATE_TEST_SUITE_P(StagesOneToFive, StageContentTest, ::testing::Range(1, 6));

}  // namespace
