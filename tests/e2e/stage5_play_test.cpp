// Stage five played through the real binary: won with the key under the plant, lost pressing the
// red button.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kPanLeft;
using e2e::kPanRight;
using e2e::kShowEnd;
using e2e::PickUp;
using e2e::Play;

TEST(StageFive, WonWithTheKeyUnderThePlant) {
  ExpectCleared(Play(std::string("goto GameScene5\n") + kPanRight + "tap Canvas/BackImage/Plant\n" +
                     PickUp("ItemKeyTrue") + kPanLeft +
                     "drag icon:ItemKeyTrue tag:Kinko\nwait 0.6\n"
                     "tap Canvas/BackImage/Safe/Fish\n" +
                     kShowEnd),
                5);
}
TEST(StageFive, LostPressingTheRedButton) {
  ExpectLost(Play(std::string("goto GameScene5\ntap Canvas/BackImage/RedButton\n") + kShowEnd));
}

}  // namespace
