// Stage eighteen through the real binary, beyond its script's win and loss: Tovali's kicks stop when
// the stage is started again.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;

TEST(StageEighteen, ARetryMidKickLeavesTheNewTovaliAlone) {
  const auto run = Play(
      "goto GameScene18\nwait 0.4\ntap button:DialogManager.CLoseDialog\n"
      "call GameManager Stage18.HitTovali\ncall GameManager Stage18.HitTovali\nwait 0.7\n"
      "call GameManager.RetryButton\nuntil \"scene GameScene18\" 2\nwait 3\nprint field:Stage18.Azi\n"
      "expect active field:Stage18.Tovali1 true\n");
  // Kicks may go on while the fader covers the screen; none once the stage has started again.
  const int again = run.Index("scene GameScene18", run.Index("scene GameScene18") + 1);
  ASSERT_GT(again, 0) << run.Text();
  EXPECT_EQ(run.IndexOfPrefix("sound GameManager KickSE", again), -1) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state field:Stage18.Azi active=1 pos=0.000,613.000")) << run.Text();
}

// Each kick shakes the tree the fish sits in, Tovali lunging at it; the fish tapped once down lands
// in the penguin's arms with a heart, as the other stages end.
TEST(StageEighteen, TheKicksShakeTheTreeAndTheClearEndsOnTheFishWithThePenguin) {
  const auto run = Play(
      "goto GameScene18\nwait 0.4\ntap button:DialogManager.CLoseDialog\n"
      "call GameManager Stage18.HitTovali\ncall GameManager Stage18.HitTovali\nwait 0.1\n"
      "print Canvas/Tree\nprint field:Stage18.Tovali3\nwait 2\ntap field:Stage18.Azi\nwait 1\n"
      "expect active Canvas/Penguin/Joy true\nprint Canvas/Catch\nprint CanvasClear\n");
  EXPECT_THAT(run.Text(), ::testing::Not(::testing::HasSubstr("state Canvas/Tree active=1 pos=170.000,-110.000,0.000 "
                                                              "scale=0.750,0.750,1.000 rot=0.000,0.000,0.000")))
      << "the tree shakes";
  EXPECT_THAT(run.Text(), ::testing::Not(::testing::HasSubstr("state field:Stage18.Tovali3 active=1 pos=0.000,10.000")))
      << "Tovali lunges";
  EXPECT_TRUE(run.HasPrefix("state Canvas/Catch active=1 pos=300.000,-250.000,0.000 scale=0.700")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0")) << "all of it before the panel" << run.Text();
}

}  // namespace
