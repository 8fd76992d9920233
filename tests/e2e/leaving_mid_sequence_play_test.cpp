// Stages eleven to thirteen left in the middle of their sequences, played through the real binary.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::PickUp;
using e2e::Play;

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
