// Stage three played through the real binary: won by fishing the pond, lost waking the crocodile.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::kShowEnd;
using e2e::PickUp;
using e2e::Play;

TEST(StageThree, WonByFishingThePond) {
  ExpectCleared(Play("goto GameScene3\n" + PickUp("ItemTurizao") +
                     "drag icon:ItemTurizao tag:Ike\nwait 4.2\nexpect active Canvas/PondFront false\n"
                     "print Canvas/Fish\ntap Canvas/Fish\n" +
                     kShowEnd),
                3);
}
TEST(StageThree, LostWakingTheCrocodile) {
  ExpectLost(Play(std::string("goto GameScene3\ntap Canvas/Wani\n") + kShowEnd));
}

}  // namespace
