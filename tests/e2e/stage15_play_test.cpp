// Stage fifteen played through the real binary: like and subscribe in either order clear, a dislike
// ends the stage, the streamer's lines hold him for their own times, and leaving touches nothing.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::At;
using e2e::RunResult;

// The stage from its start.
RunResult Play(const std::string& script) { return e2e::Play("goto GameScene15\n" + script); }

const std::string kZemmo = "tap Canvas/Video/Zemmo\n";
const std::string kLike = "tap button:Stage15.PushGoodButton\n";
const std::string kUnlike = "tap button:Stage15.PushGoodButton2\n";
const std::string kSubscribe = "tap button:Stage15.PushChannelButton\n";
const std::string kDislike = "tap button:Stage15.PushBadButton\n";

// The streamer's lines, in the order they were said (the greeting at the start left out).
std::vector<std::string> Lines(const RunResult& run) {
  std::vector<std::string> out;
  for (const auto& e : run.Events()) {
    if (e.rfind("sound Stage15 Zemmo", 0) == 0 && e.rfind("sound Stage15 Zemmo1_1 ", 0) != 0) {
      out.push_back(e.substr(14, e.find(' ', 14) - 14));
    }
  }
  return out;
}

TEST(StageFifteen, LikeAndSubscribeInEitherOrderClear) {
  for (const auto& [first, second] : {std::pair{kLike, kSubscribe}, std::pair{kSubscribe, kLike}}) {
    SCOPED_TRACE(first + "then " + second);
    const auto run =
        Play("wait 0.5\n" + first + "wait 0.5\n" + second +
             "wait 2\nprint Canvas/Video/FishLane/Azi\nwait 1\nprint Canvas/Hearts\nprint CanvasClear\n"
             "wait 0.5\nprint CanvasClear\n");
    // The second press plays the pleased line and no line of the rotation.
    EXPECT_THAT(Lines(run), ::testing::ElementsAre("Zemmo2_1", "Zemmo3"));
    const double pleased = At(run, "sound Stage15 Zemmo3");
    EXPECT_NEAR(At(run, "pref CLEAR 15"), pleased + 2, 0.02);
    EXPECT_NEAR(At(run, "pref INTER 1"), pleased + 3.4, 0.03);
    EXPECT_TRUE(run.HasPrefix("state Canvas/Video/FishLane/Azi active=1 pos=-350.000,")) << run.Text();
    EXPECT_TRUE(run.HasPrefix("state Canvas/Hearts active=1"));
    EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
    EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  }
}

// The player's subscription counts: the channel's line says sixteen while the button is pressed.
TEST(StageFifteen, SubscribingCountsThePlayerIn) {
  const auto run = Play("wait 0.5\nexpect active Canvas/Channel/Name true\nexpect active Canvas/Channel/Name2 false\n" +
                        kSubscribe +
                        "expect active Canvas/Channel/Name false\nexpect active Canvas/Channel/Name2 true\n"
                        "expect text Canvas/Channel/Name2 \"ゼンモ チャンネル ・ とうろくしゃ 16にん\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
}

TEST(StageFifteen, ADislikeAngersTheStreamerAndEndsTheGame) {
  // Even after a subscription: the flags are cleared first, so the subscribe button stays pressed.
  const auto run =
      Play("wait 0.5\n" + kSubscribe + "wait 0.5\n" + kDislike +
           "print CanvasHibi/Hibi\nprint Canvas/Video/Zemmo/ImageZemmo3\n"
           "print Canvas/Video/Zemmo/ImageZemmo2\nprint Canvas/Buttons/ChannelButton2\n"
           "wait 2.45\nprint Canvas/Anger\nprint CanvasGameOver\nwait 0.2\nprint CanvasGameOver\n");
  const double punch = At(run, "sound Stage15 NaguruSE");
  EXPECT_DOUBLE_EQ(At(run, "sound Stage15 Zemmo4"), punch);
  EXPECT_NEAR(At(run, "sound GameManager MISSSE"), punch + 2, 0.05);
  EXPECT_NEAR(At(run, "pref INTER 2"), punch + 2.6, 0.03);
  EXPECT_TRUE(run.HasPrefix("state CanvasHibi/Hibi active=1"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Video/Zemmo/ImageZemmo3 active=1"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Video/Zemmo/ImageZemmo2 active=0"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Buttons/ChannelButton2 active=1"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/Anger active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}

// A tap's click lands two frames after its command starts: "frames N" between two taps puts their
// clicks N + 2 frames apart.
TEST(StageFifteen, ALineHoldsTheStreamerForItsHoldTimeNotItsLength) {
  const auto run = Play("frames 2\n" + kZemmo +    // Zemmo1_2: 1 s long, held 1.1 s
                        "frames 61\n" + kZemmo +   // 1.05 s: ignored
                        "frames 4\n" + kZemmo +    // 1.15 s: Zemmo1_3, 1.9 s long, held 2 s
                        "frames 115\n" + kZemmo +  // 1.95 s: ignored
                        "frames 4\n" + kZemmo +    // 2.05 s: Zemmo1_2 again
                        "wait 1.2\n" + kLike +     // Zemmo2_1 from the button, held 0.3 s
                        "frames 19\n" + kZemmo +   // 0.35 s: Zemmo2_2, 0.65 s long, held 0.7 s
                        "frames 38\n" + kZemmo +   // 0.67 s: ignored
                        "frames 3\n" + kZemmo);    // 0.72 s: Zemmo2_3
  EXPECT_THAT(Lines(run),
              ::testing::ElementsAre("Zemmo1_2", "Zemmo1_3", "Zemmo1_2", "Zemmo2_1", "Zemmo2_2", "Zemmo2_3"));
  EXPECT_NEAR(At(run, "sound Stage15 Zemmo1_3") - At(run, "sound Stage15 Zemmo1_2"), 1.15, 0.001);
}

TEST(StageFifteen, ATapWhileHeTalksIsHeardAndAsksToWaitUntilHeCanAnswer) {
  const std::string waiting = "expect active Canvas/Video/WaitNote true\nexpect active Canvas/Video/TapMe false\n";
  const std::string free = "expect active Canvas/Video/WaitNote false\nexpect active Canvas/Video/TapMe true\n";
  const auto run = Play("frames 2\n" + kZemmo + free +   // Zemmo1_2, held 1.1 s
                        "wait 0.3\n" + kZemmo + waiting +  // heard, not answered
                        "wait 0.5\n" + waiting + "wait 0.4\n" + free);
  EXPECT_THAT(Lines(run), ::testing::ElementsAre("Zemmo1_2"));
}

TEST(StageFifteen, EachMoodKeepsItsPlaceAndThePictureFollowsTheLike) {
  const auto run =
      Play("wait 0.5\n" + kZemmo + "wait 1.2\n" + kLike + "print Canvas/Video/Zemmo/ImageZemmo2\n" + kUnlike +
           "print Canvas/Video/Zemmo/ImageZemmo1\nprint Canvas/Video/Zemmo/ImageZemmo2\n" + "wait 1\n" +
           kZemmo + "wait 2.1\n" + kLike + "print Canvas/Video/Zemmo/ImageZemmo2\n");
  // Before: 1_2, then 1_3 after the like came and went; the buttons walk the after-mood lines.
  EXPECT_THAT(Lines(run), ::testing::ElementsAre("Zemmo1_2", "Zemmo2_1", "Zemmo2_2", "Zemmo1_3", "Zemmo2_3"));
  std::vector<std::string> pictures;
  for (const auto& e : run.Events()) {
    if (e.rfind("state Canvas/Video/Zemmo/ImageZemmo", 0) == 0)
      pictures.push_back(e.substr(0, e.find(" pos=")));
  }
  EXPECT_THAT(pictures, ::testing::ElementsAre("state Canvas/Video/Zemmo/ImageZemmo2 active=1",
                                               "state Canvas/Video/Zemmo/ImageZemmo1 active=1",
                                               "state Canvas/Video/Zemmo/ImageZemmo2 active=0",
                                               "state Canvas/Video/Zemmo/ImageZemmo2 active=1"));
}

TEST(StageFifteen, SubscribingAgainOpensTheCancelPanelAndChangesNothing) {
  const auto run =
      Play("wait 0.5\n" + kSubscribe + "wait 0.5\ntap button:Stage15.PushChannelButton2\n" +
           "wait 0.25\nprint CanvasCancel\nprint CanvasCancel/CancelImage\n" +
           "tap CanvasCancel/CancelImage/Close\nwait 0.1\nprint CanvasCancel\n" + kLike + "wait 2.1\n");
  EXPECT_TRUE(run.HasPrefix("sound GameManager BUTTONSE"));
  EXPECT_TRUE(run.HasPrefix("state CanvasCancel active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasCancel/CancelImage active=1 pos=0.000,40.000,0.000 scale=1.000"));
  EXPECT_TRUE(run.HasPrefix("state CanvasCancel active=0"));
  // Still subscribed: the like clears.
  EXPECT_THAT(Lines(run), ::testing::ElementsAre("Zemmo2_1", "Zemmo3"));
  EXPECT_TRUE(run.Has("pref CLEAR 15"));
}

TEST(StageFifteen, LeavingDuringEitherWaitTouchesNothing) {
  for (const std::string& ending : {kLike + kSubscribe, kDislike}) {
    SCOPED_TRACE(ending);
    const auto run = Play("wait 0.5\n" + ending + "wait 1.9\ngoto StageSelect\nwait 3\n");
    EXPECT_FALSE(run.HasPrefix("pref CLEAR")) << run.Text();
    EXPECT_FALSE(run.HasPrefix("pref INTER")) << run.Text();
    EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE")) << run.Text();
  }
}

}  // namespace
