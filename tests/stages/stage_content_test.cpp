// Every stage scene of the game's own content (as many as the stage list has made so far) loads and
// holds what every stage needs; every drop rule has its stage's code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ads/register_ads.h"
#include "app/game_sounds.h"
#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/register_core_components.h"
#include "core/stage_list.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/store/memory_storage.h"
#include "engine/ui/panel.h"
#include "frontend/register_frontend.h"
#include "stages/register_stage_components.h"

namespace {

// The game's stage list, as the stages layer registers it.
const pomrit::StageList& TheList() {
  static const pomrit::StageList list = [] {
    engine::ComponentRegistry registry;
    pomrit::RegisterCoreComponents(registry);
    pomrit::RegisterStageComponents(registry);
    return pomrit::StagesOf(registry);
  }();
  return list;
}

class StageContentTest : public ::testing::TestWithParam<int> {
 public:
  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() / ("pomrit-stage-content-" + std::to_string(GetParam()));
    std::filesystem::create_directories(data_);
    engine::EngineConfig config;
    config.contentDir = POMRIT_CONTENT_DIR;
    app::AddGameSounds(config);
    config.dataDir = data_;
    config.storage = std::make_shared<engine::MemoryStorage>();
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
  const std::string scene = TheList().Scene(GetParam());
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

// A panel the stage's start hides is loaded hidden: a change of scene without the fader would
// otherwise show it for the frame of the load.
TEST_P(StageContentTest, NoPanelIsShownOnlyUntilTheStageStarts) {
  const std::string scene = TheList().Scene(GetParam());
  eng->LoadScene(scene);
  eng->RunFrame();  // ends with the load
  ASSERT_EQ(eng->activeSceneName(), scene) << eng->lastLoadError();
  std::vector<std::pair<engine::Panel*, std::string>> shownAtLoad;
  for (engine::Panel* panel : eng->FindObjectsOfType<engine::Panel>(true)) {
    if (panel->IsShown()) shownAtLoad.emplace_back(panel, panel->gameObject().name());
  }
  eng->RunFrame();  // starts it
  for (const auto& [panel, name] : shownAtLoad) EXPECT_TRUE(panel->IsShown()) << name << " is loaded shown";
}

// Every payoff of the content knows the ending it goes with, so it stays still when the stage ended
// the other way; and one that shakes its target (a loss) goes with the game over.
void CheckPayoffs(const nlohmann::json& node, const std::string& where, int& payoffs) {
  if (node.is_array()) {
    for (const auto& child : node) CheckPayoffs(child, where, payoffs);
    return;
  }
  if (!node.is_object()) return;
  const std::string here = where + "/" + node.value("name", std::string("?"));
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    if (component.value("type", std::string()) != "Payoff") continue;
    ++payoffs;
    const std::string ending = component.value("ending", std::string());
    EXPECT_TRUE(ending == "clear" || ending == "gameover")
        << here << ": a payoff with the ending '" << ending << "'";
    if (component.value("shake", false)) {
      EXPECT_EQ(ending, "gameover") << here << ": it shakes its target";
    }
    // Its hop and the 0.3 s landing end inside the wait before the ending's panel (a clear's 1.4 s, a
    // game over's 0.6 s), so neither the panel nor an advert over it covers the payoff.
    const double wait = ending == "clear" ? 1.4 : 0.6;
    EXPECT_LE(component.value("seconds", 0.5) + 0.3, wait + 1e-9) << here << ": a payoff slower than its wait";
  }
  for (const char* key : {"objects", "templates", "children"}) {
    if (node.contains(key)) CheckPayoffs(node[key], here, payoffs);
  }
}

TEST(StageContent, EveryPayoffKnowsItsEnding) {
  int payoffs = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(POMRIT_CONTENT_DIR) / folder)) {
      std::ifstream in(entry.path());
      CheckPayoffs(nlohmann::json::parse(in), entry.path().filename().string(), payoffs);
    }
  }
  EXPECT_GT(payoffs, 0) << "the walk found the payoffs";
}

// The stages whose scene exists: a new stage is checked the moment its scene lands.
std::vector<int> MadeStages() {
  std::vector<int> stages;
  for (int stage = 1; stage <= TheList().count(); ++stage) {
    const auto file =
        std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes" / (TheList().Scene(stage) + ".json");
    if (std::filesystem::exists(file)) stages.push_back(stage);
  }
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageContentTest, ::testing::ValuesIn(MadeStages()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return TheList().Scene(info.param);
                         });

TEST(StageList, TheFirstStagesAreMadeAndTheRoadEndsInTheClearScene) {
  const std::vector<int> made = MadeStages();
  ASSERT_GE(made.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(made[static_cast<std::size_t>(i)], i + 1);
  const pomrit::StageList& list = TheList();
  EXPECT_EQ(list.After(4), "GameScene5");
  EXPECT_EQ(list.After(list.count()), "ClearScene");
  EXPECT_EQ(list.StageOf(list.Scene(list.count())), list.count());
  const std::string pastTheEnd = "GameScene" + std::to_string(list.count() + 1);
  for (const std::string& notAStage :
       {std::string("GameScene0"), pastTheEnd, std::string("GameScene07"), std::string("GameScene"),
        std::string("TitleScene"), std::string("GameScene4x")})
    EXPECT_EQ(list.StageOf(notAStage), 0) << notAStage;
  EXPECT_EQ(list.Scene(0), "");
}

// The list is the one truth: every stage scene on disk and every stage's driver script belongs to a
// listed stage (a stage whose registration line was forgotten fails here), and every listed stage has
// its scene and its script.
TEST(StageList, EveryStageSceneAndScriptOnDiskIsListedAndEveryListedStageHasBoth) {
  const pomrit::StageList& list = TheList();
  const std::filesystem::path scripts =
      std::filesystem::path(POMRIT_CONTENT_DIR) / ".." / "tests" / "e2e" / "scripts";
  struct Folder {
    std::filesystem::path path;
    std::string prefix, suffix;
  };
  for (const Folder& folder :
       {Folder{std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes", "GameScene", ".json"},
        Folder{scripts, "stage", ".txt"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(folder.prefix, 0) != 0 || entry.path().extension() != folder.suffix) continue;
      const std::string stem = entry.path().stem().string();
      EXPECT_NE(list.StageOf("GameScene" + stem.substr(folder.prefix.size())), 0)
          << name << " has no stage on the list";
    }
  }
  for (int stage = 1; stage <= list.count(); ++stage) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes" /
                                        (list.Scene(stage) + ".json")))
        << "stage " << stage;
    EXPECT_TRUE(std::filesystem::exists(scripts / ("stage" + std::to_string(stage) + ".txt")))
        << "stage " << stage;
  }
}

TEST(DropRules, EveryRowsActionIsRegisteredByItsStage) {
  engine::ComponentRegistry registry;
  pomrit::RegisterCoreComponents(registry);
  pomrit::RegisterStageComponents(registry);
  for (const pomrit::DropRule& rule : pomrit::DropRules(registry))
    EXPECT_NE(pomrit::FindDropAction(registry, rule.action), nullptr)
        << rule.item << " on " << rule.target << ": " << rule.action;
}

}  // namespace
