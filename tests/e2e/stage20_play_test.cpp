// The last stage through the real binary: it feeds the penguin to its end and moves on to the clear
// scene exactly once.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;
using e2e::TimesOf;

TEST(StageTwenty, TheTwoHundredAndSecondFishEndsTheGameInTheClearSceneOnce) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = Play(e2e::ReadScript(20), options);
  EXPECT_TRUE(run.Has("music-stop GameMainManager")) << run.Text();
  const auto taps = TimesOf(run, "sound Stage20 GetSE");
  ASSERT_EQ(taps.size(), 210u);
  EXPECT_TRUE(run.Has("log 200"));
  EXPECT_TRUE(
      run.HasPrefix("state Canvas/ImageBack/Penguin active=1 pos=-360.000,-60.000,0.000 scale=2.500"));
  // The white comes with the 202nd landing, two seconds after the 202nd tap; the eight fish landing
  // after it do not start it again, and it covers everything two seconds later.
  const std::string white =
      "state field:Stage20.Panel active=1 pos=0.000,0.000,0.000 scale=1.000,1.000,1.000 ";
  EXPECT_TRUE(run.HasPrefix(white + "rot=0.000,0.000,0.000 alpha=0.0")) << run.Text();
  EXPECT_TRUE(run.HasPrefix(white + "rot=0.000,0.000,0.000 alpha=0.7")) << run.Text();
  EXPECT_TRUE(run.HasPrefix(white + "rot=0.000,0.000,0.000 alpha=1.000")) << run.Text();
  // Straight in, 2.5 s after that landing, once; nothing of the stage follows it in.
  const auto loaded = run.TimeOf("scene ClearScene");
  const auto refused = run.TimeOf("log no scene 'ClearScene'");  // until the clear scene exists
  ASSERT_TRUE(loaded || refused) << run.Text();
  EXPECT_NEAR(loaded ? *loaded : *refused, taps[201] + 2 + 2.5, 0.05);
  EXPECT_LE(run.CountPrefix("scene ClearScene"), 1);
  const int end = loaded ? run.Index("scene ClearScene") : run.IndexOfPrefix("log no scene");
  EXPECT_EQ(run.IndexOfPrefix("sound Stage20", end), -1);
  EXPECT_EQ(run.CountPrefix("log "), 20 + (refused ? 1 : 0));
}

}  // namespace
