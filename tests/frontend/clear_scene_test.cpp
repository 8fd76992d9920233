// The clear scene's opening and its road to the epilogue, on the headless clock of the game's own scene.
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_host.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "frontend/game_main_manager.h"
#include "frontend/shell_world.h"
#include "frontend/stage_clear.h"

namespace {

using shelltest::ShellWorld;

class ClearScene : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    world.Frame();
    world.engine().settings().SetInt("PENGUIN", 2);  // the epilogue was seen on an earlier round
    pomrit::GameMainManager::Instance(world.engine())->StopBGM();  // as the last stage leaves it
    world.engine().LoadScene("ClearScene");
    world.Frame();
    ASSERT_EQ(world.engine().activeSceneName(), "ClearScene");
    clear = world.engine().FindObjectOfType<pomrit::StageClear>();
    ASSERT_NE(clear, nullptr);
    world.Frame();  // the scene starts: its times count from this frame
    start = world.now();
  }
  void RunTo(double t) { world.RunTo(start, t); }
  engine::GameObject& Obj(const std::string& path) { return world.Obj(path); }

  ShellWorld world{ShellWorld::RealContent{}};
  pomrit::StageClear* clear = nullptr;
  double start = 0;
};

TEST_F(ClearScene, OpensOnItsTimetable) {
  EXPECT_EQ(world.engine().settings().GetInt("PENGUIN"), 1) << "written at every start";
  EXPECT_GE(world.TimeOf("music GameMainManager BGM", start), start) << "the music starts again";
  EXPECT_GE(world.TimeOf("sound StageClear KodomoSE", start), start);

  // Each pop-in: nothing a frame before it starts, all there a frame after it ends.
  struct Check {
    double at;
    const char* object;
    float scaleX;
  };
  const Check checks[] = {
      // in time order
      {3.98, "Canvas/ButtonGozitudan", 0}, {4.28, "Canvas/ButtonShare", 0},
      {4.32, "Canvas/ButtonGozitudan", 1}, {4.58, "Canvas/Hukidasi", 0},
      {4.58, "Canvas/Comment", 0},         {4.62, "Canvas/ButtonShare", 1},
      {4.72, "Canvas/Hukidasi", 0.7f},     {4.72, "Canvas/Comment", 0.7f},
  };
  RunTo(3.98);
  EXPECT_GT(Obj("Canvas/TextCLEAR").localScale().y, 1.4f) << "the title is still growing";
  EXPECT_LT(Obj("Canvas/TextCLEAR").localScale().y, 1.5f);
  for (const Check& c : checks) {
    RunTo(c.at);
    EXPECT_NEAR(Obj(c.object).localScale().x, c.scaleX, 1e-4) << c.object << " at " << c.at;
    EXPECT_EQ(Obj("Canvas/ButtonModoru").activeSelf(), c.at > 4.7)
        << "the way back waits for 4.7 s; at " << c.at;
  }
  EXPECT_FLOAT_EQ(Obj("Canvas/TextCLEAR").localScale().y, 1.5f);
  EXPECT_FLOAT_EQ(Obj("Canvas/Hukidasi").localScale().y, 1);
}

TEST_F(ClearScene, AReportedRewardOnlyRaisesTheFlagAndTheNextFrameFadesToTheEpilogue) {
  RunTo(5);
  clear->PushGozitudan();
  world.Seconds(0.25);
  EXPECT_TRUE(Obj("DialogGozitudan").activeSelf());
  EXPECT_NEAR(Obj("DialogGozitudan/ImageGozitudan").localScale().x, 1, 1e-4);
  clear->PushPlayGozitudan();  // the advert shows
  world.engine().settings().SetInt("PENGUIN", 1);
  pomrit::GameMainManager::Instance(world.engine())->StopBGM();
  const int musicBefore = world.Count("music GameMainManager BGM");

  // Reported on the SDK's own thread, as a real advert's reward is.
  ASSERT_EQ(pomrit::ads::RewardAd(world.engine()), "");
  EXPECT_EQ(world.Count("music GameMainManager BGM"), musicBefore) << "nothing is done on the SDK's thread";
  world.Frame();
  EXPECT_FALSE(clear->GozituFlag()) << "consumed";
  EXPECT_EQ(world.Count("music GameMainManager BGM"), musicBefore + 1)
      << "the music is on before the epilogue";
  const double asked = world.now();
  world.Seconds(0.6);
  EXPECT_NEAR(world.TimeOf("scene GozituDanScene", asked) - asked, 0.5, 1.5 / 60) << world.Dump();
}

}  // namespace
