// Stage seven played through the real binary: won with the button found under the flap, the arm's
// timings, lost shaking the lever, and left during the lift.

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

const std::string kStageSevenButton = "goto GameScene7\nwait 0.5\ntap Canvas/Flap\nwait 0.2\n" +
                                      PickUp("ItemButton") +
                                      "drag icon:ItemButton tag:ButtonAtari\nwait 0.2\n";

TEST(StageSeven, WonWithTheButtonFoundUnderTheFlap) {
  const auto run = Play(kStageSevenButton +
                        "expect active Canvas/UpButton true\nexpect pref CLEAR 0\n"
                        "tap Canvas/UpButton\nwait 1.1\nprint Canvas/Claw\nwait 0.6\n" +
                        kShowEnd);
  ExpectCleared(run, 7);
  EXPECT_TRUE(run.HasPrefix("state Canvas/Claw active=1 pos=-130.000,200.000")) << run.Text();
  // The pick-up and the button item each sounded GETSE.
  EXPECT_EQ(run.CountPrefix("sound GameManager GETSE"), 2);
}
TEST(StageSeven, TheArmClearsOneSecondAndAFifthAfterItsButton) {
  const auto run = Play(kStageSevenButton + "print Canvas/UpButton\ntap Canvas/UpButton\nwait 3\n");
  const int press = run.IndexOfPrefix("state Canvas/UpButton");
  ASSERT_GE(press, 0);
  const double pressedAt = std::stod(run.lines[static_cast<std::size_t>(press)]) + 1.0 / 60;
  EXPECT_NEAR(At(run, "pref CLEAR 7"), pressedAt + 1.2, 0.02);
  EXPECT_NEAR(At(run, "pref INTER 1"), pressedAt + 2.6, 0.02);
}
TEST(StageSeven, LostShakingTheLever) {
  const auto run = Play(std::string("goto GameScene7\nwait 0.5\nprint Canvas/Lever\ntap Canvas/Lever\n") +
                        "wait 1.5\nexpect active Canvas/Alarm true\n" + kShowEnd);
  ExpectLostOnce(run);
  const double pressedAt = At(run, "state Canvas/Lever") + 1.0 / 60;
  // A sound starts with the next fixed step and the mix of its frame: a little after its call.
  EXPECT_NEAR(At(run, "sound GameManager MISSSE"), pressedAt + 1.2, 0.05);
  EXPECT_NEAR(At(run, "pref INTER 2"), pressedAt + 1.8, 0.02);
}
TEST(StageSeven, LeavingDuringTheLiftTouchesNothing) {
  const auto run = Play(
      "goto GameScene7\nwait 0.5\ntap Canvas/Lever\nwait 1\ngoto GameScene6\nwait 2\n"
      "goto GameScene7\nwait 0.5\n" +
      kStageSevenButton.substr(std::string("goto GameScene7\nwait 0.5\n").size()) +
      "tap Canvas/UpButton\nwait 1\ngoto GameScene6\nwait 2\nprint CanvasClear\nprint CanvasGameOver\n");
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE")) << run.Text();
  EXPECT_FALSE(run.HasPrefix("pref")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
}

}  // namespace
