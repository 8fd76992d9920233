// Stage eleven played through the real binary: the tap around nine seconds decides it.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;
using e2e::RunResult;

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

}  // namespace
