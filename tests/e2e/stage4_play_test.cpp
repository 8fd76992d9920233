// Stage four played through the real binary: won by the road of one item, cleared again, lost on
// the trap, and left during the wait before its panel.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectLost;
using e2e::kShowEnd;
using e2e::LengthOf;
using e2e::PickUp;
using e2e::Play;

TEST(StageFour, TheRoadOfOneItem) {
  const auto run = Play("goto GameScene4\n" + PickUp("ItemKeyTrue") +
                        "drag icon:ItemKeyTrue tag:Kinko\n"
                        "expect active field:GameManager.Stage4Kinko false\n"
                        "wait 0.6\n"
                        "tap Canvas/Safe/Fish\n"
                        "wait 1.39\nprint CanvasClear\nwait 0.05\nprint CanvasClear\n"
                        "tap button:GameManager.NextButton\n"
                        "until \"scene GameScene5\" 3\n");
  EXPECT_TRUE(run.HasPrefix("sound GameManager GETSE"));
  EXPECT_TRUE(run.HasPrefix("sound GameManager OPENKEY"));
  const int okLine = run.IndexOfPrefix("sound GameManager OKSE");
  ASSERT_GE(okLine, 0);
  const double okLength = LengthOf(run, okLine);
  const double ok = *run.TimeOf("sound GameManager OKSE");
  const double clearse = *run.TimeOf("sound GameManager CLEARSE");
  EXPECT_GE(clearse, ok + okLength - 1e-6);  // the jingle waits for the confirmation sound to end
  EXPECT_LE(clearse, ok + okLength + 0.04);
  const double cleared = *run.TimeOf("pref CLEAR 4");
  // Hidden just before 1.4 s, shown just after, with its interstitial point.
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_NEAR(*run.TimeOf("pref INTER 1"), cleared + 1.4, 0.02);
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_TRUE(run.Has("scene GameScene5"));
}
TEST(StageFour, ClearingAgainKeepsTheHigherProgress) {
  const auto run = Play(
      "set-pref CLEAR 7\ngoto GameScene4\ncall GameManager.GameClear\ncall GameManager.GameClear\n"
      "wait 1.6\nexpect pref CLEAR 7\nprint CanvasClear\n");
  EXPECT_FALSE(run.Has("pref CLEAR 4"));
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  // Twice in one entry: one pair of sounds, one interstitial point.
  EXPECT_EQ(run.IndexOfPrefix("sound GameManager OKSE", run.IndexOfPrefix("sound GameManager OKSE") + 1), -1);
  EXPECT_TRUE(run.Has("pref INTER 1"));
  EXPECT_FALSE(run.Has("pref INTER 2"));
}
TEST(StageFour, LeavingDuringTheClearWaitTouchesNothing) {
  const auto run = Play(
      "goto GameScene4\ncall GameManager.GameClear\nwait 0.5\ngoto GameScene3\nwait 2\n"
      "print CanvasClear\ngoto GameScene4\ncall Canvas/Trap GameOverManager.GameOver\nwait 0.3\n"
      "goto GameScene2\nwait 1\nprint CanvasGameOver\n");
  EXPECT_TRUE(run.Has("pref CLEAR 4"));
  EXPECT_FALSE(run.HasPrefix("pref INTER")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
}
TEST(StageFour, LostOnTheTrap) {
  ExpectLost(Play(std::string("goto GameScene4\ntap Canvas/Trap\n") + kShowEnd));
}

}  // namespace
