// Stage two played through the real binary: won with the fish in the bucket, lost serving the
// potato, a retry that starts afresh, and the bucket's flags.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kShowEnd;
using e2e::PickUp;
using e2e::Play;

TEST(StageTwo, WonWithTheFishInTheBucket) {
  ExpectCleared(Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
                     "drag icon:ItemImobaketu tag:Stage2Azi\nexpect active Canvas/BucketAzi true\n"
                     "tap button:GameManager.Stage2Clear\n" +
                     kShowEnd),
                2);
}
TEST(StageTwo, LostServingThePotatoAndARetryStartsAfresh) {
  const auto run =
      Play(std::string("goto GameScene2\ntap button:GameOverManager.GameOverStage2\nwait 1\n") + kShowEnd +
           "tap CanvasGameOver/ImageGameOver/Retry\nuntil \"scene GameScene2\" 2\nwait 0.6\n"
           "print CanvasGameOver\ntap button:GameOverManager.GameOverStage2\nwait 0.1\n");
  ExpectLost(run);
  const int first = run.Index("log true");
  ASSERT_GE(first, 0);
  EXPECT_GT(run.Index("log true", first + 1), first);  // the presenter's guard is fresh again
  EXPECT_GT(run.IndexOfPrefix("state CanvasGameOver active=0"),
            run.IndexOfPrefix("state CanvasGameOver active=1"));
}
TEST(StageTwo, TheBucketsFlagsDecideWhatThePenguinDoes) {
  // Picked up, the bucket holds nothing: dinner does nothing, the bell brings a penguin that hops away.
  auto run = Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
                  "tap button:GameOverManager.GameOverStage2\ntap button:GameManager.Stage2Clear\n"
                  "wait 0.1\nprint field:GameManager.Stage2ImagePeguin\nwait 4.2\n"
                  "tap button:GameManager.Stage2Clear\nwait 1\nprint CanvasGameOver\n");
  EXPECT_FALSE(run.Has("log true"));
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.Stage2ImagePeguin active=1 pos=290.000,-4"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  // Put back on the potato, the bucket holds the potato again: dinner ends the stage.
  run = Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
             "drag icon:ItemImobaketu tag:Imo\n"
             "expect active Canvas/BucketImo true\ntap button:GameOverManager.GameOverStage2\n" +
             kShowEnd);
  EXPECT_TRUE(run.Has("log true"));
  ExpectLost(run);
}

}  // namespace
