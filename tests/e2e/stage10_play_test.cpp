// Stage ten (the conveyor of shadows) played through the real binary: won and lost as a player would,
// and left while the reveal still runs.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kShowEnd;
using e2e::Play;

TEST(StageTen, WonByTappingTheFishShadow) {
  const auto run = Play(std::string("goto GameScene10\nwait 2.5\ntap Canvas/Belt/Item3/Kage\nwait 2\n"
                                    "print CanvasClear\nprint Canvas/Penguin/Heart\n") +
                        kShowEnd);
  const double tap = *run.TimeOf("sound GameManager GETSE");
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 10") - tap, 1, 0.02);
  // The revealed fish has hopped to the penguin, with a heart, before the panel.
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Penguin/Heart active=1"));
  ExpectCleared(run, 10);
}
TEST(StageTen, LostOnThePotatoAndOnThePie) {
  for (const char* shadow : {"Item1", "Item2"}) {
    SCOPED_TRACE(shadow);
    const auto run = Play(std::string("goto GameScene10\nwait 0.3\ntap Canvas/Belt/") + shadow + "/Kage\n" +
                          "print Canvas/Belt/Mark0\nwait 1\nprint Canvas/Belt/Mark0\n" + kShowEnd);
    ExpectLost(run);
    // The belt stopped at the tap.
    const int first = run.IndexOfPrefix("state Canvas/Belt/Mark0");
    const int second = run.IndexOfPrefix("state Canvas/Belt/Mark0", first + 1);
    ASSERT_GT(second, first);
    const auto state = [&](int i) {
      const std::string e = run.Events()[static_cast<std::size_t>(i)];  // Events() is a fresh copy
      return e.substr(e.find("pos="));
    };
    EXPECT_EQ(state(first), state(second));
  }
}
TEST(StageTen, LeavingDuringTheRevealTouchesNothing) {
  const auto run = Play(
      "goto GameScene10\nwait 2.5\ntap Canvas/Belt/Item3/Kage\nwait 0.5\n"
      "goto StageSelect\nwait 2\n");
  EXPECT_FALSE(run.HasPrefix("pref")) << run.Text();
  EXPECT_FALSE(run.HasPrefix("sound GameManager OKSE"));
}

}  // namespace
