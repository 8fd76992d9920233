// Stage seventeen played through the real binary: the piano's fish caught and its potato touched,
// taps during a phrase, and the stage left in the middle of a phrase.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::Play;

const char* kShowEnd = "wait 2\nprint CanvasClear\nprint CanvasGameOver\n";

// Three phrases: the third sends the fish across the stage.
const char* kToTheFish = "tap Lulumel1\nwait 2.3\ntap Lulumel1\nwait 2.3\ntap Lulumel1\nwait 0.9\n";

TEST(StageSeventeen, WonCatchingTheFishOnTheThirdPhrase) {
  const auto run = Play(std::string("goto GameScene17\nwait 0.1\n") + kToTheFish +
                        "expect active Lulumel2 true\ntap Azi\n" + kShowEnd);
  ExpectCleared(run, 17);
  const int first = run.IndexOfPrefix("sound Stage17 Piano1");
  ASSERT_GE(first, 0);
  EXPECT_GT(run.IndexOfPrefix("sound Stage17 Piano2"), first);
  EXPECT_GT(run.IndexOfPrefix("sound Stage17 Piano3"), run.IndexOfPrefix("sound Stage17 Piano2"));
}
TEST(StageSeventeen, LostTouchingThePotato) {
  ExpectLost(Play(std::string("goto GameScene17\nwait 0.1\ntap Lulumel1\nwait 0.9\ntap Imo\n") + kShowEnd));
}
TEST(StageSeventeen, TapsDuringAPhraseAreIgnored) {
  const auto run = Play(
      "goto GameScene17\nwait 0.1\ntap Lulumel1\nwait 0.5\ntap Lulumel1\nwait 1.5\ntap Lulumel1\n"
      "wait 0.3\ntap Lulumel1\nwait 0.1\n");
  EXPECT_EQ(run.CountPrefix("sound Stage17 Piano"), 2) << run.Text();
  EXPECT_TRUE(run.HasPrefix("sound Stage17 Piano2"));
}
TEST(StageSeventeen, LeavingMidPhraseTouchesNothing) {
  const auto run = Play(std::string("goto GameScene17\nwait 0.1\n") + kToTheFish +
                        "tap button:GameManager.MenuButton\nwait 0.3\ntap button:GameManager.RetryButton\n"
                        "until \"scene GameScene17\" 2\nwait 2\nprint Azi\nprint Lulumel2\n");
  EXPECT_TRUE(run.HasPrefix("state Lulumel2 active=0")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state Azi active=1 pos=120.000,320.000")) << run.Text();
}

}  // namespace
