// Stage fourteen played through the real binary: the fish's shadow wins, a potato's loses, the first
// tap stops the hopping, a second shadow inside the second runs as well, and leaving touches nothing.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::At;
using e2e::RunResult;

// The stage from its start, its hops drawn from `seed`.
RunResult Play(const std::string& script, std::uint64_t seed = 1) {
  e2e::RunOptions options;
  options.seed = seed;
  return e2e::Play("goto GameScene14\n" + script, options);
}

constexpr const char* kFish = "Canvas/Field/Hop1/Kage";
constexpr const char* kPotato = "Canvas/Field/Hop2/Kage";

// The state lines printed for one selector, in order.
std::vector<std::string> States(const RunResult& run, const std::string& selector) {
  std::vector<std::string> out;
  for (const auto& e : run.Events()) {
    if (e.rfind("state " + selector + " ", 0) == 0) out.push_back(e);
  }
  return out;
}

TEST(StageFourteen, TheFishsShadowFadesAndClearsASecondAfterTheTap) {
  const auto run = Play(std::string("wait 1.3\ntap ") + kFish +
                        "\nwait 0.4\nprint Canvas/Field/Hop1/Kage\nwait 0.5\nprint Canvas/Field/Hop1/Kage\n"
                        "wait 1\nprint Canvas/Found\nprint CanvasClear\nwait 0.6\nprint CanvasClear\n");
  const double tap = At(run, "sound GameManager GETSE");
  EXPECT_NEAR(At(run, "pref CLEAR 14"), tap + 1.0, 0.03);
  EXPECT_NEAR(At(run, "pref INTER 1"), tap + 2.4, 0.03);
  const auto shadow = States(run, "Canvas/Field/Hop1/Kage");
  ASSERT_EQ(shadow.size(), 2u);
  EXPECT_THAT(shadow[0], ::testing::Not(::testing::HasSubstr("alpha=1.000")));  // fading
  EXPECT_THAT(shadow[1], ::testing::HasSubstr("alpha=0.000"));
  // The fish lands in the penguin's arms and it says so while the clear panel is still to come.
  EXPECT_TRUE(run.HasPrefix("state Canvas/Found active=1")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE"));
}

TEST(StageFourteen, APotatosShadowEndsTheGame) {
  const auto run =
      Play(std::string("wait 0.7\ntap ") + kPotato +
           "\nwait 1.45\nprint Canvas/Wrong\nprint CanvasGameOver\nwait 0.2\nprint CanvasGameOver\n");
  const double tap = At(run, "sound GameManager GETSE");
  const double miss = At(run, "sound GameManager MISSSE");
  EXPECT_NEAR(miss, tap + 1.0, 0.05);
  EXPECT_GT(At(run, "sound GameManager GAMEOVERSE"), miss);
  EXPECT_NEAR(At(run, "pref INTER 2"), tap + 1.6, 0.05);
  EXPECT_TRUE(run.HasPrefix("state Canvas/Wrong active=1")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}

TEST(StageFourteen, AHopUnderWayAtTheFirstTapEndsAndNoOtherStarts) {
  // The second hops run from about 2.05 s to 4.05 s; the tap falls in the middle of them.
  const auto run = Play(std::string("wait 3\ntap ") + kFish +
                        "\nprint Canvas/Field/Hop2\nwait 0.9\nprint Canvas/Field/Hop2\n"
                        "wait 1\nprint Canvas/Field/Hop2\nwait 3\nprint Canvas/Field/Hop2\n");
  const auto hops = States(run, "Canvas/Field/Hop2");
  ASSERT_EQ(hops.size(), 4u);
  EXPECT_NE(hops[0], hops[1]);
  EXPECT_EQ(hops[2], hops[3]);
}

TEST(StageFourteen, ASecondShadowInsideTheSecondCannotLoseTheWonStage) {
  // Taps are not locked, so the potato's reveal runs too, but the fish already won the stage.
  const auto run = Play(std::string("wait 1\ntap ") + kFish + "\nwait 0.5\ntap " + kPotato +
                        "\nwait 2.6\nprint CanvasClear\nprint CanvasGameOver\n");
  EXPECT_TRUE(run.Has("pref CLEAR 14"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE"));
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
}

TEST(StageFourteen, TheHopsAreTheSeedsOwn) {
  const std::string script = "wait 2.5\nprint Canvas/Field/Hop1\nprint Canvas/Field/Hop3\n";
  const auto first = Play(script, 7);
  const auto again = Play(script, 7);
  const auto other = Play(script, 8);
  EXPECT_EQ(States(first, "Canvas/Field/Hop1"), States(again, "Canvas/Field/Hop1"));
  EXPECT_NE(States(first, "Canvas/Field/Hop1"), States(other, "Canvas/Field/Hop1"));
}

TEST(StageFourteen, LeavingDuringTheRevealTouchesNothing) {
  for (const char* shadow : {kFish, kPotato}) {
    for (const char* when : {"0.2", "0.95"}) {
      SCOPED_TRACE(std::string(shadow) + " left after " + when);
      const auto run =
          Play(std::string("wait 1\ntap ") + shadow + "\nwait " + when + "\ngoto StageSelect\nwait 3\n");
      EXPECT_FALSE(run.HasPrefix("pref CLEAR")) << run.Text();
      EXPECT_FALSE(run.HasPrefix("pref INTER")) << run.Text();
      EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE")) << run.Text();
    }
  }
}

}  // namespace
