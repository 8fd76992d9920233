// Stage twelve played through the real binary: the third reel's stop decides it.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;

TEST(StageTwelve, ThreeFishClearSixTenthsAfterTheThirdStop) {
  // Frames 15 to 19 of the scene show the fish on every reel.
  const auto run = Play(
      "goto GameScene12\nframes 16\ncall Stage12.StopSlot1\ncall Stage12.StopSlot2\ncall Stage12.StopSlot3\n"
      "frames 10\nprint Canvas/Smoke\nwait 0.2\nprint field:Stage12.Azi\nwait 1.8\nprint CanvasClear\n");
  EXPECT_EQ(run.CountPrefix("log True"), 3) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state Canvas/Smoke active=1 pos=0.000,-150.000,0.000")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Azi active=1 pos=40.000,-190.000,0.000 scale=1.000"));
  const double stopped = *run.TimeOf("log True");
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 12") - stopped, 0.6, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE"));
}
TEST(StageTwelve, AMixIsNoOutcomeAndARestartIsSilentUntilItStopsAgain) {
  // Frames 10 to 14 show the potato, 15 to 19 the fish.
  const auto run = Play(
      "goto GameScene12\nframes 13\ncall Stage12.StopSlot1\nframes 3\ncall Stage12.StopSlot2\n"
      "call Stage12.StopSlot3\nwait 1\nprint field:Stage12.Imo\nprint field:Stage12.Azi\n"
      "call Stage12.StopSlot1\nwait 0.5\n");
  const std::vector<std::string> stops = {"log False", "log True", "log True"};
  int at = 0;
  for (const auto& line : stops) {
    at = run.Index(line, at);
    EXPECT_GE(at, 0) << line << "\n" << run.Text();
  }
  EXPECT_FALSE(run.HasPrefix("sound Stage SmokeSE"));
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Imo active=1 pos=40.000,-190.000,0.000 scale=0.000"));
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Azi active=1 pos=40.000,-190.000,0.000 scale=0.000"));
  // The restart makes no sound and judges nothing.
  EXPECT_EQ(run.CountPrefix("sound Stage Stage12.BUTTONSE"), 3);
  EXPECT_EQ(run.CountPrefix("log "), 3);
}

}  // namespace
