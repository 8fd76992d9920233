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
// Online with no video ready, the answer waits for one and the hint says why; reopened, the hint
// starts without the note.
TEST(StageFour, AnAnswerWithNoVideoReadySaysWhyAndWaits) {
  const auto run = Play(
      "ad fill off\ngoto GameScene4\nwait 1\ntap button:GameManager.HintButton\nwait 0.3\n"
      "expect active CanvasHint/ImageHint/NoVideo false\n"
      "tap button:GameManager.Answer\nwait 0.5\nprint CanvasHint\nprint CanvasAnswer\n"
      "expect active CanvasHint/ImageHint/NoVideo true\n"
      "tap CanvasHint/ImageHint/Close\nwait 0.3\ntap button:GameManager.HintButton\nwait 0.3\n"
      "expect active CanvasHint/ImageHint/NoVideo false\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasHint active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=0"));
  EXPECT_FALSE(run.HasPrefix("ad show")) << run.Text();
}

// Offline the answer opens at once, with no video, whether or not one was loaded while online, and
// says why; an answer earned online later shows no such note.
TEST(StageFour, OfflineTheAnswerOpensWithoutAVideo) {
  struct Case {
    const char* name;
    const char* before;
  };
  for (const Case c : {Case{"offline from the start", "net off\n"},
                       Case{"offline after a video loaded", "wait 1\nnet off\n"}}) {
    SCOPED_TRACE(c.name);
    const auto run = Play(std::string(c.before) +
                          "goto GameScene4\nwait 1\ntap button:GameManager.HintButton\nwait 0.3\n"
                          "tap button:GameManager.Answer\nwait 0.3\nprint CanvasHint\n"
                          "expect active CanvasAnswer true\nexpect active CanvasAnswer/ImageAnswer/Offline true\n"
                          "tap CanvasAnswer/ImageAnswer/Close\nwait 0.3\nnet on\nwait 2\n"
                          "call GameManager.Answer\nuntil \"ad show rewarded\" 2\nad reward\nad close\nwait 0.3\n"
                          "expect active CanvasAnswer true\nexpect active CanvasAnswer/ImageAnswer/Offline false\n");
    EXPECT_TRUE(run.HasPrefix("state CanvasHint active=0")) << run.Text();
    EXPECT_EQ(run.CountPrefix("ad show"), 1) << "only the online one" << run.Text();
  }
}

}  // namespace
