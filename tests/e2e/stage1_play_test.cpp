// Stage one played through the real binary: won by the fish in the right view, lost to the shark,
// and the arrows that pan the ice.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kPanLeft;
using e2e::kPanRight;
using e2e::kShowEnd;
using e2e::Play;

TEST(StageOne, WonByTheFishInTheRightView) {
  ExpectCleared(Play(std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Fish\n" + kShowEnd),
                1);
}
TEST(StageOne, LostToTheShark) {
  ExpectLost(Play(std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Shark\n" + kShowEnd));
}
TEST(StageOne, TheArrowsPanTheIceAndSwap) {
  const auto run = Play(std::string("goto GameScene1\n") + kPanRight +
                        "print Canvas/BackImage\nexpect active Canvas/RightButton false\n"
                        "expect active Canvas/LeftButton true\n" +
                        kPanLeft + "print Canvas/BackImage\n");
  EXPECT_TRUE(run.HasPrefix("state Canvas/BackImage active=1 pos=-360.000,0.000"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/BackImage active=1 pos=360.000,0.000"));
  EXPECT_TRUE(run.HasPrefix("sound GameManager BUTTONSE"));
}

}  // namespace
