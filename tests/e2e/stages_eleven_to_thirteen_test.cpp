// Stages eleven to thirteen played through the real binary: the moments that decide them (the tap
// around nine seconds, the third reel's stop, a second kanji piece close behind the first) and
// leaving each stage while its sequence is still running.

#include <gmock/gmock.h>

#include <string>

#include "e2e/e2e_helper.h"
#include "e2e/stage_roads.h"

namespace {

using e2e::PickUp;
using e2e::RunResult;

RunResult Play(const std::string& script) {
  auto run = e2e::RunScript(script, {});
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

// Seconds from the stage's scene load to the first event with `prefix`.
double SinceLoad(const RunResult& run, const std::string& scene, const std::string& prefix) {
  const auto loaded = run.TimeOf("scene " + scene);
  const auto at = run.TimeOf(prefix);
  EXPECT_TRUE(loaded && at) << prefix << "\n" << run.Text();
  return loaded && at ? *at - *loaded : -1;
}

struct HandCase {
  double tapAt;  // seconds after the scene loads
  bool wins;
};

class StageElevenHand : public ::testing::TestWithParam<HandCase> {};

// The outcome follows 3.5 s after the tap, and which one it is was fixed by the tap's moment.
TEST_P(StageElevenHand, TheTapsMomentDecides) {
  const HandCase c = GetParam();
  const auto run =
      Play("goto GameScene11\nwait " + std::to_string(c.tapAt - 1.0 / 60) +
           "\ncall Stage11.ClickHand\nwait 4.2\nprint field:Stage11.Azi\nprint CanvasGameOver\n");
  const double outcome = c.tapAt + 3.5;
  if (c.wins) {
    EXPECT_NEAR(SinceLoad(run, "GameScene11", "sound GameManager STAGE11SE"), outcome, 0.05);
    EXPECT_TRUE(run.HasPrefix("state field:Stage11.Azi active=1 pos=0.000,20.000,0.000 scale=1.000"))
        << run.Text();
    EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE"));
    EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  } else {
    EXPECT_NEAR(SinceLoad(run, "GameScene11", "sound GameManager MISSSE"), outcome, 0.05);
    EXPECT_TRUE(run.HasPrefix("state field:Stage11.Azi active=1 pos=0.000,20.000,0.000 scale=0.000"))
        << run.Text();
    EXPECT_FALSE(run.HasPrefix("sound GameManager STAGE11SE"));
    EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1"));
  }
  // The coin flies in both cases, once.
  EXPECT_EQ(run.CountPrefix("sound GameManager STAGE3SAOSE"), 1);
}

INSTANTIATE_TEST_SUITE_P(AroundNineSeconds, StageElevenHand,
                         ::testing::Values(HandCase{8.9, false}, HandCase{9.1, true}));

TEST(StageTwelve, ThreeFishClearSixTenthsAfterTheThirdStop) {
  // Frames 15 to 19 of the scene show the fish on every reel.
  const auto run = Play(
      "goto GameScene12\nframes 16\ncall Stage12.StopSlot1\ncall Stage12.StopSlot2\ncall Stage12.StopSlot3\n"
      "frames 10\nprint Canvas/Smoke\nwait 0.2\nprint field:Stage12.Azi\nwait 1.8\nprint CanvasClear\n");
  EXPECT_EQ(run.CountPrefix("log True"), 3) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state Canvas/Smoke active=1 pos=0.000,-150.000,0.000")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Azi active=1 pos=40.000,-190.000,0.000 scale=1.000"));
  const double stopped = *run.TimeOf("log True");
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 12") - stopped, 0.6, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE"));
}

TEST(StageTwelve, AMixIsNoOutcomeAndARestartIsSilentUntilItStopsAgain) {
  // Frames 10 to 14 show the potato, 15 to 19 the fish.
  const auto run = Play(
      "goto GameScene12\nframes 13\ncall Stage12.StopSlot1\nframes 3\ncall Stage12.StopSlot2\n"
      "call Stage12.StopSlot3\nwait 1\nprint field:Stage12.Imo\nprint field:Stage12.Azi\n"
      "call Stage12.StopSlot1\nwait 0.5\n");
  const std::vector<std::string> stops = {"log False", "log True", "log True"};
  int at = 0;
  for (const auto& line : stops) {
    at = run.Index(line, at);
    EXPECT_GE(at, 0) << line << "\n" << run.Text();
  }
  EXPECT_FALSE(run.HasPrefix("sound Stage SmokeSE"));
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Imo active=1 pos=40.000,-190.000,0.000 scale=0.000"));
  EXPECT_TRUE(run.HasPrefix("state field:Stage12.Azi active=1 pos=40.000,-190.000,0.000 scale=0.000"));
  // The restart makes no sound and judges nothing.
  EXPECT_EQ(run.CountPrefix("sound Stage Stage12.BUTTONSE"), 3);
  EXPECT_EQ(run.CountPrefix("log "), 3);
}

TEST(StageThirteen, TheFishsPieceClearsSixTenthsAfterTheDrop) {
  const auto run = Play("goto GameScene13\n" + PickUp("ItemAziKanzi") +
                        "drag icon:ItemAziKanzi tag:Sakanahen\nexpect active Canvas/Board/KanziMairu true\n"
                        "wait 0.3\nprint field:Stage13.Azi\nwait 1.8\nprint CanvasClear\n");
  const double dropped = *run.TimeOf("log Azi");
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 13") - dropped, 0.6, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("state field:Stage13.Azi active=1 pos=0.000,-130.000,0.000 scale=1.000"))
      << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
}

TEST(StageThirteen, TheCrocodilesPieceLosesWithTheFishsPieceStillInTheBar) {
  const auto run =
      Play("goto GameScene13\n" + PickUp("ItemAziKanzi") + PickUp("ItemWaniKanzi") +
           "drag icon:ItemWaniKanzi tag:Sakanahen\nwait 1.4\nexpect active icon:ItemAziKanzi true\n"
           "print CanvasGameOver\n");
  EXPECT_NEAR(*run.TimeOf("sound GameManager MISSSE") - *run.TimeOf("log Wani"), 0.6, 0.04);
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}

TEST(StageThirteen, ASecondPieceInsideTheWaitRunsItsRevealButTheFirstOutcomeStands) {
  const auto run = Play("goto GameScene13\n" + PickUp("ItemAsariKanzi") + PickUp("ItemAziKanzi") +
                        "drag icon:ItemAsariKanzi tag:Sakanahen\ndrag icon:ItemAziKanzi tag:Sakanahen\n"
                        "wait 2\nexpect active Canvas/Board/KanziRi true\n"
                        "expect active Canvas/Board/KanziMairu true\n");
  const double clam = *run.TimeOf("log Asari");
  const double fish = *run.TimeOf("log Azi");
  EXPECT_LT(fish - clam, 0.6);
  EXPECT_EQ(run.CountPrefix("sound GameManager SmokeSE"), 2);
  // The clam's game over at 0.6 s shows its panel 0.6 s later; its sounds wait their turn behind the
  // second puff, which plays on the controller's own source.
  EXPECT_NEAR(*run.TimeOf("pref INTER 2") - clam, 1.2, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("sound GameManager MISSSE"));
  // The clam's game over began first: the fish that follows cannot win the lost stage.
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}

// Each stage left in the middle of its sequence: nothing of it sounds, shows or is stored afterwards.
class LeavingMidSequence : public ::testing::TestWithParam<std::string> {};

TEST_P(LeavingMidSequence, TouchesNothing) {
  const auto run = Play(GetParam() + "goto StageSelect\nwait 4\n");
  for (const char* late : {"sound GameManager MISSSE", "sound GameManager OKSE",
                           "sound GameManager STAGE11SE", "pref CLEAR", "pref INTER", "log call"}) {
    EXPECT_FALSE(run.HasPrefix(late)) << late << "\n" << run.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    StagesElevenToThirteen, LeavingMidSequence,
    ::testing::Values("goto GameScene11\nwait 2\ncall Stage11.ClickHand\nwait 3\n",
                      "goto GameScene11\nwait 9.2\ncall Stage11.ClickHand\nwait 3.4\n",
                      "goto GameScene12\nframes 16\ncall Stage12.StopSlot1\ncall Stage12.StopSlot2\n"
                      "call Stage12.StopSlot3\nwait 0.3\n",
                      "goto GameScene13\n" + PickUp("ItemWaniKanzi") +
                          "drag icon:ItemWaniKanzi tag:Sakanahen\nwait 0.3\n"));

}  // namespace
