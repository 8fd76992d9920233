// The roads through the credits, the clear scene and the epilogue, played by the real binary.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_helper.h"

namespace {

TEST(CreditRoads, TheProfileLinksOpenSilentlyAndBackReturnsToTheTitleWithTheButtonSound) {
  const auto run = e2e::RunScript(
      "tap button:TitleManager.PushCredit\n"
      "until \"scene CreditScene\" 3\n"
      "wait 0.6\n"
      "tap button:KaihatuScript.VelmoButton\n"
      "wait 1\n"  // a page a second at most
      "tap button:KaihatuScript.QuarinButton\n"
      "tap button:KaihatuScript.BackButton\n"
      "until \"scene TitleScene\" 3\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int entered = run.Index("scene CreditScene");
  const int first = run.Index("url https://pomrit.example.com/developers/1", entered);
  const int second = run.Index("url https://pomrit.example.com/developers/2", first);
  ASSERT_GE(first, 0) << run.Text();
  ASSERT_GE(second, 0) << run.Text();
  // The links make no sound: the first sound in the credits is the back button's.
  const int sound = run.IndexOfPrefix("sound", entered);
  EXPECT_EQ(sound, run.IndexOfPrefix("sound KaihatuScript ButtonSE", entered)) << run.Text();
  EXPECT_GT(sound, second);
  EXPECT_GT(run.Index("scene TitleScene", entered), sound);
}

TEST(ClearRoads, ButtonsTakeNoTapBeforeTheirPopInsAndShareHandsOverTheFixedTextAndLink) {
  const auto run = e2e::RunScript(
      "goto ClearScene\n"
      "wait 1\n"
      "tap Canvas/ButtonShare\n"
      "tap Canvas/ButtonGozitudan\n"
      "wait 3.4\n"  // 4.5 s in: share and epilogue are there, the way back is not
      "tap Canvas/ButtonModoru\n"
      "expect active Canvas/ButtonModoru false\n"
      "tap button:StageClear.ShareButton\n"
      "wait 0.3\n"
      "tap button:StageClear.BackButton\n"
      "until \"scene TitleScene\" 2\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int entered = run.Index("scene ClearScene");
  const int share = run.Index("share アプリ『ポムリット -脱出ゲーム-』 https://pomrit.example.com/", entered);
  ASSERT_GE(share, 0) << run.Text();
  EXPECT_EQ(run.CountPrefix("share"), 1) << "the early tap found nothing to press";
  EXPECT_GT(*run.TimeOf("share"), 4.5);
  // Share is silent; the only button sound is the way back's.
  EXPECT_EQ(run.CountPrefix("sound StageClear ButtonSE"), 1) << run.Text();
  EXPECT_GT(run.IndexOfPrefix("sound StageClear ButtonSE"), share);
  EXPECT_FALSE(run.Has("scene GozituDanScene"));
}

TEST(ClearRoads, TheEpilogueOpensOnlyOnceTheVideoRewardsAndTheMusicIsOnAgain) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  const auto run = e2e::RunScript(
      "frames 1\n"
      "call GameMainManager.StopBGM\n"  // as the last stage leaves it
      "goto ClearScene\n"
      "wait 4.8\n"
      "tap button:StageClear.PushGozitudan\n"
      "wait 0.3\n"
      "tap button:StageClear.PushPlayGozitudan\n"
      "wait 1\n"
      "expect scene ClearScene\n"
      "ad reward\n"
      "until \"scene GozituDanScene\" 2\n"
      "frames 1\n"
      "expect pref PENGUIN 2\n",
      options);
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int entered = run.Index("scene ClearScene");
  EXPECT_GE(run.Index("music GameMainManager BGM", entered), 0) << "the clear scene starts the music again";
  EXPECT_EQ(run.CountPrefix("sound StageClear ButtonSE"), 1)
      << "the epilogue button; the go button is silent";
  const int rewarded = run.Index("ad event rewarded");
  ASSERT_GE(rewarded, 0) << run.Text();
  EXPECT_GT(rewarded, run.Index("ad show rewarded"));
  EXPECT_LT(*run.TimeOf("scene GozituDanScene") - *run.TimeOf("ad event rewarded"), 0.6);
}

TEST(ClearRoads, WithNoVideoLoadedGoDoesNothingAndWorksOnceOneIs) {
  const auto run = e2e::RunScript(
      "ad fill off\n"
      "goto ClearScene\n"
      "wait 4.8\n"
      "tap button:StageClear.PushGozitudan\n"
      "wait 0.3\n"
      "tap button:StageClear.PushPlayGozitudan\n"
      "wait 0.5\n"
      "expect scene ClearScene\n"
      // The player is not held in the dialog: it closes, and opens again.
      "tap button:StageClear.CloseGozitudan\n"
      "expect active DialogGozitudan false\n"
      "ad fill on\n"
      "wait 2\n"
      "tap button:StageClear.PushGozitudan\n"
      "wait 0.3\n"
      "tap button:StageClear.PushPlayGozitudan\n"
      "ad reward\n"
      "until \"scene GozituDanScene\" 2\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  EXPECT_EQ(run.CountPrefix("ad show rewarded"), 1) << run.Text();
  EXPECT_GT(run.Index("ad show rewarded"), run.Index("ad event loaded"));
  EXPECT_EQ(run.CountPrefix("sound StageClear ButtonSE"), 3) << "open, close, open again" << run.Text();
}

TEST(ClearRoads, ARewardAfterTheClearSceneIsLeftTouchesNothing) {
  const auto run = e2e::RunScript(
      "goto ClearScene\n"
      "wait 4.8\n"
      "tap button:StageClear.PushGozitudan\n"
      "wait 0.3\n"
      "tap button:StageClear.PushPlayGozitudan\n"
      "goto TitleScene\n"
      "ad reward\n"
      "wait 1.5\n"
      "expect scene TitleScene\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  EXPECT_FALSE(run.HasPrefix("log no scene")) << run.Text();
}

// Which penguin the title shows after each way out of the ending.
TEST(ClearRoads, TheTitlePenguinFollowsTheLastEndingScene) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  const auto run = e2e::RunScript(
      "set-pref PENGUIN 2\n"  // the epilogue was seen on an earlier round
      "goto ClearScene\n"
      "frames 1\n"
      "expect pref PENGUIN 1\n"
      "wait 4.8\n"
      "tap button:StageClear.BackButton\n"
      "until \"scene TitleScene\" 2\n"
      "frames 2\n"
      "expect active Canvas/Penguin2 true\n"
      "expect active Canvas/Penguin3 false\n"
      "expect active Canvas/Penguin1 false\n",
      options);
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
}

// The whole ending from the last stage: the can's fish, the clear scene, the video, the film, and back
// to a title with its last penguin.
TEST(EpilogueRoads, FromTheLastStageThroughTheFilmToTheTitlesLastPenguin) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  std::string cans;
  for (int i = 0; i < 215; ++i) cans += "tap Kan\n";
  const auto run = e2e::RunScript(
      "goto GameScene20\n"
      "wait 1\n" +
          cans +
          "until \"scene ClearScene\" 10\n"
          "wait 4.8\n"
          "tap button:StageClear.PushGozitudan\n"
          "wait 0.3\n"
          "tap button:StageClear.PushPlayGozitudan\n"
          "ad reward\n"
          "ad close\n"
          "until \"pref PENGUIN 2\" 2\n"
          "wait 25.4\n"
          "print field:Gozitudan.Penguin\n"  // after the twentieth step, before the jump
          "wait 2.75\n"                      // 28.15 s in
          "tap Canvas/BackButton\n"
          "expect scene GozituDanScene\n"
          "wait 0.2\n"
          "tap button:Gozitudan.PushShareButton\n"
          "tap button:Gozitudan.PushBackButton\n"
          "until \"scene TitleScene\" 2\n"
          "frames 2\n"
          "expect active Canvas/Penguin3 true\n"
          "expect active Canvas/Penguin2 false\n",
      options);
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // The last stage silenced the music; the clear scene starts it again and records the finish.
  const int cleared = run.Index("scene ClearScene");
  ASSERT_GE(cleared, 0) << run.Text();
  EXPECT_LT(run.IndexOfPrefix("music-stop"), cleared);
  EXPECT_GT(run.Index("music GameMainManager BGM", cleared), cleared);
  EXPECT_GT(run.Index("pref PENGUIN 1", cleared), cleared);
  const int entered = run.Index("scene GozituDanScene");
  const double start = std::stod(run.lines[static_cast<std::size_t>(run.Index("pref PENGUIN 2", entered))]);
  // Twenty footsteps, one a second from 6 s.
  int steps = 0;
  for (int i = run.IndexOfPrefix("sound Gozitudan AsiOtoSE", entered); i >= 0;
       i = run.IndexOfPrefix("sound Gozitudan AsiOtoSE", i + 1)) {
    EXPECT_NEAR(std::stod(run.lines[static_cast<std::size_t>(i)]) - start, 6.0 + steps, 0.01) << run.Text();
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(run.HasPrefix(
      "state field:Gozitudan.Penguin active=1 pos=0.000,-170.000,0.000 scale=-1.500,1.500,1.000"))
      << run.Text();
  // The early tap on the back button found nothing; the share and the later one did.
  EXPECT_EQ(run.CountPrefix("sound Gozitudan ButtonSE"), 1) << run.Text();
  const int share = run.Index("share アプリ『ポムリット -脱出ゲーム-』 https://pomrit.example.com/", entered);
  ASSERT_GE(share, 0) << run.Text();
  EXPECT_GT(std::stod(run.lines[static_cast<std::size_t>(share)]) - start, 28.3);
  EXPECT_LT(share, run.IndexOfPrefix("sound Gozitudan ButtonSE"));
}

}  // namespace
