// One script per stage (tests/e2e/scripts), each losing and then winning its stage as a player would.
// The same scripts, run with the same seed before and after a change of the code, show whether the
// play changed: their transcripts are compared byte for byte.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

class StageScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(StageScriptTest, LosesAndWinsItsStage) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = e2e::Play(e2e::ReadScript(GetParam()), options);
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1")) << run.Text();
  EXPECT_TRUE(run.Has("pref CLEAR " + std::to_string(GetParam()))) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1")) << run.Text();
}

// Every stage script on disk: a stage's script is played the moment it lands (the content test holds
// each to a stage of the list). Stage twenty cannot be lost and ends in the clear scene instead of a
// panel: its own test plays its script.
std::vector<int> ScriptedStages() {
  std::vector<int> stages = e2e::StagesWithScripts();
  stages.erase(std::remove(stages.begin(), stages.end(), 20), stages.end());
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryScriptedStage, StageScriptTest, ::testing::ValuesIn(ScriptedStages()));

}  // namespace
