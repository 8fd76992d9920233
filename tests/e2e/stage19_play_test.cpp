// Stage nineteen through the real binary, beyond its script's win and loss: the lock's checks keep
// their beat with the real sounds, and a wrong number drops the potato on the penguin.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;
using e2e::TimesOf;

TEST(StageNineteen, TheThreeChecksKeepTheirBeatAndTheClearComesAtOneAndAHalfSeconds) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = Play(e2e::ReadScript(19), options);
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
// Stage nineteen's wrong number drops the potato onto the penguin in the 0.6 s before the panel (the
// game over and its miss sound are one moment).
TEST(StagePlay, StageNineteensWrongNumberDropsThePotatoOnThePenguin) {
  const std::string dial =
      "goto GameScene19\ntap Canvas/CardboardLeft\ntap Canvas/CardboardRight\ntap item:Number9\nwait 0.3\n"
      "tap button:DialogManager.CLoseDialog\ntap Canvas/ShelfOne\nwait 0.3\ntap "
      "button:DialogManager.CLoseDialog\n"
      "tap Canvas/FloorOne\nwait 0.3\ntap button:DialogManager.CLoseDialog\n"
      "drag icon:Number9 tag:HitNumber_1\ndrag icon:Number1 tag:HitNumber_2\ndrag icon:Number1 "
      "tag:HitNumber_3\n";
  const auto run = Play(dial +
                        "until \"sound GameManager MISSSE\" 5\nwait 0.4\nexpect active Canvas/Ouch true\n"
                        "print CanvasGameOver\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0")) << run.Text();
}

}  // namespace
