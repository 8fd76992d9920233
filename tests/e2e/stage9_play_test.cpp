// Stage nine (the tree) played through the real binary: won and lost as a player would, the seeded
// rain, and a retry during the rain.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kShowEnd;
using e2e::Play;

const char* kFish9 = "FishLayer/AziSpot/ImageAzi";

TEST(StageNine, WonByHoldingTheTreeAndTakingTheFish) {
  const auto run =
      Play(std::string("goto GameScene9\npress Canvas/Tree 2.2\nwait 3\nprint ") + kFish9 + "\ntap " +
           kFish9 + "\nwait 1\nprint CanvasClear\nprint Canvas/Penguin/Heart\n" + kShowEnd);
  const double start = *run.TimeOf("log Press Start");
  EXPECT_NEAR(*run.TimeOf("log Long Press Done") - start, 2, 0.02);
  EXPECT_TRUE(run.HasPrefix("sound GameManager BOMBSE"));
  // Three seconds after the long press the fish is down where it can be tapped.
  EXPECT_TRUE(run.HasPrefix(std::string("state ") + kFish9 + " active=1 pos=0.000,0.000")) << run.Text();
  // Before the panel, the fish has leapt to the penguin and a heart shows.
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Penguin/Heart active=1"));
  ExpectCleared(run, 9);
}
TEST(StageNine, ShortPressesDropPotatoesAndTouchingOneLoses) {
  const auto run = Play(
      "goto GameScene9\npress Canvas/Tree 0.3\npress Canvas/Tree 0.5\nwait 1\ntap FallLayer/Imo\n"
      "wait 0.59\nprint CanvasGameOver\nprint Canvas/Penguin/Anger\n" +
      std::string(kShowEnd));
  EXPECT_EQ(run.CountPrefix("log Short Press Done"), 2);
  EXPECT_EQ(run.CountPrefix("sound GameManager DAGEKISE"), 2);
  EXPECT_FALSE(run.Has("log Long Press Done"));
  // The potato has hit the penguin and its anger shows before the panel does.
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Penguin/Anger active=1"));
  ExpectLost(run);
}
TEST(StageNine, TheSameSeedGivesTheSameRain) {
  const std::string script =
      "goto GameScene9\npress Canvas/Tree 0.2\npress Canvas/Tree 2.1\nwait 1\n"
      "print FallLayer/Imo\nprint FallLayer/Kwagata\n";
  e2e::RunOptions options;
  options.seed = 5;
  const auto first = Play(script, options);
  const auto again = Play(script, options);
  options.seed = 6;
  const auto other = Play(script, options);
  EXPECT_EQ(first.Text(), again.Text());
  const int line = first.IndexOfPrefix("state FallLayer/Kwagata");
  ASSERT_GE(line, 0);
  EXPECT_NE(first.Events()[static_cast<std::size_t>(line)],
            other.Events()[static_cast<std::size_t>(other.IndexOfPrefix("state FallLayer/Kwagata"))]);
}
TEST(StageNine, RetryingDuringTheRainStartsAfresh) {
  const auto run =
      Play(std::string("goto GameScene9\npress Canvas/Tree 2.1\nwait 0.5\n"
                       "tap button:GameManager.MenuButton\nwait 0.3\ntap CanvasMenu/ImageMenu/Retry\n"
                       "until \"scene GameScene9\" 2\nwait 8\nprint ") +
           kFish9 + "\n");
  EXPECT_TRUE(run.HasPrefix(std::string("state ") + kFish9 + " active=1 pos=0.000,600.000")) << run.Text();
  EXPECT_EQ(run.CountPrefix("sound GameManager BOMBSE"), 1);
  EXPECT_FALSE(run.HasPrefix("pref")) << run.Text();
}

}  // namespace
