// The stage select lays out a button for every stage of the list, so that a stage added to the list
// can be reached without touching the select's scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/stage_list.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/stage_select_manager.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;

// The game's content with one more stage: a copy of stage one's scene as GameScene21.
std::filesystem::path ContentWithAStage21() {
  std::string pattern = "/tmp/pomrit-select-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  const std::filesystem::path dir = std::filesystem::path(pattern) / "content";
  std::filesystem::copy(POMRIT_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  std::ifstream in(dir / "scenes" / "GameScene1.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string scene = text.str();
  const std::string from = "\"stageNo\": 1";
  const std::size_t at = scene.find(from);
  if (at == std::string::npos) throw std::runtime_error("stage one's scene has no stageNo");
  scene.replace(at, from.size(), "\"stageNo\": 21");
  std::ofstream(dir / "scenes" / "GameScene21.json") << scene;
  return dir;
}

TEST(StageSelect, ABeyondTwentyStageListGetsItsButtonOnTheGridAndItOpensItsScene) {
  const std::filesystem::path content = ContentWithAStage21();
  {
    ShellWorld world{ShellWorld::RealContent{content}};
    pomrit::StagesOf(world.engine().registry()).Add();
    world.Boot();
    world.engine().settings().SetInt("CLEAR", 20);
    world.engine().LoadScene("StageSelect");
    world.Frames(2);
    ASSERT_EQ(world.engine().activeSceneName(), "StageSelect");

    auto* manager = world.Obj("StageSelectManager").GetComponent<pomrit::StageSelectManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->stageButtons.size(), 21u);
    struct Spot {
      int stage;
      float x, y;
    };
    // The first, a row's last, the twentieth as the select always had them, and the newcomer below.
    for (const Spot& spot : {Spot{1, -240, 360}, Spot{4, 240, 360}, Spot{20, 240, -280}, Spot{21, -240, -440}}) {
      SCOPED_TRACE(spot.stage);
      engine::GameObject& button = world.Obj("Canvas/Stages/Stage" + std::to_string(spot.stage));
      EXPECT_EQ(manager->stageButtons[spot.stage - 1].get(), &button);
      EXPECT_FLOAT_EQ(button.localPosition().x, spot.x);
      EXPECT_FLOAT_EQ(button.localPosition().y, spot.y);
      EXPECT_EQ(button.Find("Label")->GetComponent<engine::Text>()->text, std::to_string(spot.stage));
      EXPECT_TRUE(button.GetComponent<engine::Button>()->interactable);
    }

    world.Obj("Canvas/Stages/Stage21").GetComponent<engine::Button>()->Press();
    world.Seconds(3);
    EXPECT_EQ(world.engine().activeSceneName(), "GameScene21");
  }
  std::filesystem::remove_all(content.parent_path());
}

}  // namespace
