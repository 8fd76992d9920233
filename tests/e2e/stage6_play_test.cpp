// Stage six played through the real binary: won catching the drifting fish, lost on the jellyfish
// or the pufferfish, and the sea's drift.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLostOnce;
using e2e::kShowEnd;
using e2e::Play;

TEST(StageSix, WonByCatchingTheDriftingFish) {
  const auto run = Play(std::string("goto GameScene6\nwait 1\ntap Canvas/Lane1/Fish\nwait 0.8\n") +
                        "print Canvas/Catch\nexpect active Canvas/Lane1/Fish false\n" + kShowEnd);
  ExpectCleared(run, 6);
  // The caught fish has hopped into the penguin's arms before the panel opens.
  EXPECT_TRUE(run.HasPrefix("state Canvas/Catch active=1 pos=-200.000,-250.000,0.000 scale=0.700"))
      << run.Text();
}
TEST(StageSix, LostTouchingTheJellyfishOrThePufferfish) {
  for (const char* danger : {"Canvas/Lane2/Jelly", "Canvas/Lane3/Puffer2"}) {
    const auto run = Play(std::string("goto GameScene6\nwait 0.5\ntap ") + danger +
                          "\nwait 0.5\nexpect active " + danger + "/Zap true\n" + kShowEnd);
    ExpectLostOnce(run);
  }
}
TEST(StageSix, TheSeaDriftsLeftAndTheFishComesBackFromTheRight) {
  const auto run = Play(
      "goto GameScene6\nwait 1\nprint Canvas/Lane1/Fish\nwait 1\nprint Canvas/Lane1/Fish\n"
      "wait 8\nprint Canvas/Lane1/Fish\ntap Canvas/Lane2/Boot\nwait 0.1\n");
  std::vector<double> xs, ys;
  for (const auto& e : run.Events()) {
    if (e.rfind("state Canvas/Lane1/Fish", 0) != 0) continue;
    const std::size_t at = e.find("pos=") + 4;
    xs.push_back(std::stod(e.substr(at)));
    ys.push_back(std::stod(e.substr(e.find(',', at) + 1)));
  }
  ASSERT_EQ(xs.size(), 3u) << run.Text();
  EXPECT_NEAR(xs[0] - xs[1], 128, 0.5);  // one world unit, a second's worth
  // Past the left edge's wrap line it has come in again at the right, at the lane's height.
  EXPECT_GT(xs[2], 700) << run.Text();
  EXPECT_LT(xs[2], 1000) << run.Text();
  EXPECT_EQ(ys[2], -25);
  // A drifting boot is nothing but a tap, sounded by the main manager beside the stage's queue.
  EXPECT_TRUE(run.HasPrefix("sound GameMainManager ButtonSE"));
  EXPECT_FALSE(run.HasPrefix("sound GameManager"));
  EXPECT_FALSE(run.HasPrefix("pref"));
}

}  // namespace
