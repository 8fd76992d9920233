// Stages eighteen to twenty through the real binary, beyond their scripts' win and loss: the lock's
// checks keep their beat with the real sounds, Tovali's kicks stop when the stage is left, and the
// last stage feeds the penguin to its end and moves on to the clear scene exactly once.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/e2e_helper.h"

namespace {

using e2e::RunResult;

RunResult Play(const std::string& script, e2e::RunOptions options = {}) {
  auto run = e2e::RunScript(script, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

std::string Script(int stage) {
  std::ifstream in(std::string(POMRIT_TEST_DATA_DIR) + "/../scripts/stage" + std::to_string(stage) + ".txt");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Game times of every event starting with `prefix`, from line `from` on.
std::vector<double> TimesOf(const RunResult& run, const std::string& prefix, int from = 0) {
  std::vector<double> times;
  for (int i = run.IndexOfPrefix(prefix, from); i >= 0; i = run.IndexOfPrefix(prefix, i + 1)) {
    times.push_back(std::stod(run.lines[static_cast<std::size_t>(i)]));
  }
  return times;
}

TEST(StageNineteen, TheThreeChecksKeepTheirBeatAndTheClearComesAtOneAndAHalfSeconds) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = Play(Script(19), options);
  // The winning half: its last drop starts the judgement.
  const int win = run.Index("log BOX2 1", run.Index("log BOX3 9"));
  ASSERT_GE(win, 0) << run.Text();
  const double start = std::stod(run.lines[static_cast<std::size_t>(win)]);
  const auto checks = TimesOf(run, "sound GameManager GETSE", win);
  ASSERT_EQ(checks.size(), 3u) << run.Text();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(checks[i], start + 0.3 * i, 0.04) << "check " << i;
  EXPECT_NEAR(*run.TimeOf("sound GameManager SmokeSE"), start + 1.0, 0.04);
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 19"), start + 1.5, 0.04);
  // The losing half (9-1-1) ended 1.5 s after its own last drop.
  const double lost = *run.TimeOf("log BOX3 1");
  EXPECT_NEAR(*run.TimeOf("sound GameManager MISSSE"), lost + 1.5, 0.04);
}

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

TEST(StageTwenty, TheTwoHundredAndSecondFishEndsTheGameInTheClearSceneOnce) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = Play(Script(20), options);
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
