// Stages six to eight played through the real binary: each won and lost, the timings a player waits
// on, and leaving a stage while its sequence is still running.

#include <gmock/gmock.h>

#include <string>

#include "e2e/e2e_helper.h"
#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::PickUp;
using e2e::RunResult;

// Lost as everywhere, and the game over counted towards the interstitial once.
void ExpectLostOnce(const RunResult& run) {
  e2e::ExpectLost(run);
  EXPECT_EQ(run.CountPrefix("pref INTER"), 1) << run.Text();
}


RunResult Play(const std::string& script) {
  auto run = e2e::RunScript(script);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

// The time of the first event starting with `prefix`, failing the test when there is none.
double At(const RunResult& run, const std::string& prefix) {
  const auto time = run.TimeOf(prefix);
  EXPECT_TRUE(time.has_value()) << prefix << "\n" << run.Text();
  return time.value_or(-1);
}

const char* kShowEnd = "wait 2.6\nprint CanvasClear\nprint CanvasGameOver\n";

TEST(StageSix, WonByCatchingTheDriftingFish) {
  const auto run = Play(std::string("goto GameScene6\nwait 1\ntap Canvas/Lane1/Fish\nwait 0.8\n") +
                        "print Canvas/Catch\nexpect active Canvas/Lane1/Fish false\n" + kShowEnd);
  ExpectCleared(run, 6);
  // The caught fish has hopped into the penguin's arms before the panel opens.
  EXPECT_TRUE(run.HasPrefix("state Canvas/Catch active=1 pos=-200.000,-250.000,0.000 scale=0.700"))
      << run.Text();
}

TEST(StageSix, LostTouchingTheJellyfishOrThePufferfish) {
  for (const char* danger : {"Canvas/Lane2/Jelly", "Canvas/Lane3/Puffer2"}) {
    const auto run = Play(std::string("goto GameScene6\nwait 0.5\ntap ") + danger +
                          "\nwait 0.5\nexpect active " + danger + "/Zap true\n" + kShowEnd);
    ExpectLostOnce(run);
  }
}

TEST(StageSix, TheSeaDriftsLeftAndTheFishComesBackFromTheRight) {
  const auto run = Play(
      "goto GameScene6\nwait 1\nprint Canvas/Lane1/Fish\nwait 1\nprint Canvas/Lane1/Fish\n"
      "wait 8\nprint Canvas/Lane1/Fish\ntap Canvas/Lane2/Boot\nwait 0.1\n");
  std::vector<double> xs, ys;
  for (const auto& e : run.Events()) {
    if (e.rfind("state Canvas/Lane1/Fish", 0) != 0) continue;
    const std::size_t at = e.find("pos=") + 4;
    xs.push_back(std::stod(e.substr(at)));
    ys.push_back(std::stod(e.substr(e.find(',', at) + 1)));
  }
  ASSERT_EQ(xs.size(), 3u) << run.Text();
  EXPECT_NEAR(xs[0] - xs[1], 110, 0.5);  // its lane's pace, a second's worth
  // Past the left edge's wrap line it has come in again at the right, at the lane's height.
  EXPECT_GT(xs[2], 900) << run.Text();
  EXPECT_EQ(ys[2], -25);
  // A drifting boot is nothing but a tap, sounded by the main manager beside the stage's queue.
  EXPECT_TRUE(run.HasPrefix("sound GameMainManager ButtonSE"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager"));
  EXPECT_FALSE(run.HasPrefix("pref"));
}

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
