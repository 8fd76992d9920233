// Stage eight played through the real binary: the bee shakes the fish loose, the penguin's hop, lost
// to the crab and to the mortar, and left during the bee.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::At;
using e2e::ExpectCleared;
using e2e::ExpectLostOnce;
using e2e::kShowEnd;
using e2e::PickUp;
using e2e::Play;

const std::string kStageEightBee =
    "goto GameScene8\nwait 0.5\n" + PickUp("ItemHachi") + "drag icon:ItemHachi tag:Saru\n";

TEST(StageEight, TheBeeShakesTheFishLooseAfterNineSecondsAndTheFishClears) {
  // Asked for too early the fish only brings the penguin's hop; 9.4 s after the bee it drops, and
  // asked for then it clears although the hop is still playing.
  const auto run = Play(kStageEightBee +
                        "wait 6.5\ntap Canvas/World/AziAtari\nwait 2.8\n"
                        "expect active Canvas/World/AziAtari true\nwait 0.15\n"
                        "expect active Canvas/World/AziAtari false\nwait 0.5\n"
                        "tap Canvas/World/Azi\nwait 0.8\nprint Canvas/World/Cheer\n" +
                        std::string(kShowEnd));
  ExpectCleared(run, 8);
  const double dropped = At(run, "log HACHI");
  EXPECT_NEAR(At(run, "sound GameManager GARVIXSE"), dropped, 0.05);
  EXPECT_NEAR(At(run, "sound GameMainManager SaruSE"), dropped + 5.1, 0.05);
  EXPECT_LT(run.Index("log False"), run.Index("log True"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/World/Cheer active=1")) << run.Text();
}
TEST(StageEight, ThePenguinsHopHoldsOffAskingAgainForFourSeconds) {
  const auto run = Play(
      "goto GameScene8\nwait 0.5\ntap Canvas/World/Saru\nwait 1\ntap Canvas/World/AziAtari\nwait 3.3\n"
      "tap Canvas/World/Saru\nwait 0.1\n");
  EXPECT_EQ(run.CountPrefix("sound GameManager GETSE"), 2) << run.Text();
  EXPECT_TRUE(run.Has("log False"));  // asked, but the hop was still playing
  EXPECT_FALSE(run.HasPrefix("pref"));
}
TEST(StageEight, LostSettingOffTheCrab) {
  const auto run = Play(std::string("goto GameScene8\nwait 0.5\ntap Canvas/World/Kani\nwait 3.3\n") +
                        "print Canvas/World/Kani\n" + kShowEnd);
  ExpectLostOnce(run);
  EXPECT_NEAR(At(run, "sound GameManager MISSSE"), At(run, "log Kani") + 3.3, 0.05);
  EXPECT_NEAR(At(run, "pref INTER 2"), At(run, "log Kani") + 3.9, 0.02);
}
TEST(StageEight, LostDroppingTheMortarOnTheMonkey) {
  const auto run = Play("goto GameScene8\nwait 0.5\n" + PickUp("ItemUsu") + "drag icon:ItemUsu tag:Saru\n" +
                        "wait 0.65\nprint Canvas/World/Usu\n" + kShowEnd);
  ExpectLostOnce(run);
  EXPECT_TRUE(run.HasPrefix("state Canvas/World/Usu active=1 pos=-300.000,480.000")) << run.Text();
  EXPECT_NEAR(At(run, "pref INTER 2"), At(run, "log Usu") + 1.3, 0.02);
}
TEST(StageEight, LeavingDuringTheBeeTouchesNothing) {
  const auto run = Play(kStageEightBee + "wait 5\ngoto GameScene8\nwait 6\n");
  EXPECT_FALSE(run.HasPrefix("sound GameMainManager SaruSE")) << run.Text();
  EXPECT_FALSE(run.Has("log True"));
}

}  // namespace
