// The hint and its rewarded answer played through the real binary: the answer opens after the
// video, not after the stage was left, and not when no video is ready.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;

TEST(StageFour, HintThenRewardOpensTheAnswer) {
  const auto run = Play(
      "goto GameScene4\nwait 1\n"
      "tap button:GameManager.HintButton\nwait 0.3\nprint field:GameManager.ImageHint\n"
      "tap button:GameManager.Answer\nuntil \"ad show rewarded\" 2\nad reward\nad close\nwait 0.1\n"
      "print CanvasHint\nprint field:GameManager.ImageHint\nwait 0.3\nprint CanvasAnswer\n"
      "print field:GameManager.ImageAnswer\nexpect log 無事に見終わった\n"
      "tap CanvasAnswer/ImageAnswer/Close\ntap button:GameManager.HintButton\nwait 0.1\n"
      "print field:GameManager.ImageHint\n");
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.ImageHint active=1 pos=0.000,40.000,0.000 scale=1.000"));
  EXPECT_TRUE(run.HasPrefix("state CanvasHint active=0"));
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.ImageHint active=1 pos=0.000,40.000,0.000 scale=0.000"));
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=1"));
  EXPECT_TRUE(
      run.HasPrefix("state field:GameManager.ImageAnswer active=1 pos=0.000,40.000,0.000 scale=1.000"));
  // Opened again, the hint window grows from nothing: half-way after 0.1 s.
  std::string last;
  for (const auto& e : run.Events()) {
    if (e.rfind("state field:GameManager.ImageHint", 0) == 0) last = e;
  }
  EXPECT_THAT(last, ::testing::HasSubstr("scale=0.7"));
}
TEST(StageFour, ARewardAfterTheStageWasLeftIsStillLoggedAndOpensNothing) {
  const auto run = Play(
      "goto GameScene4\nwait 1\ncall GameManager.Answer\nuntil \"ad show rewarded\" 2\ngoto GameScene2\n"
      "ad reward\nad close\nwait 0.5\nexpect log 無事に見終わった\nprint CanvasAnswer\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=0")) << run.Text();
}
TEST(StageFour, AnAnswerWithNoVideoReadyDoesNothing) {
  const auto run = Play(
      "ad fill off\ngoto GameScene4\nwait 1\ntap button:GameManager.HintButton\nwait 0.3\n"
      "tap button:GameManager.Answer\nwait 0.5\nprint CanvasHint\nprint CanvasAnswer\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasHint active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=0"));
}

}  // namespace
