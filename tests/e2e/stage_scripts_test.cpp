// One script per stage (tests/e2e/scripts), each losing and then winning its stage as a player would.
// The same scripts, run with the same seed before and after a change of the code, show whether the
// play changed: their transcripts are compared byte for byte.

#include <gmock/gmock.h>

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

// Every stage whose script exists: a stage's script is played the moment it lands. The last stage
// cannot be lost and ends in the clear scene instead of a panel: its own test plays its script.
std::vector<int> ScriptedStages() {
  std::vector<int> stages;
  for (int stage = 1; stage < 20; ++stage) {
    if (std::filesystem::exists(e2e::ScriptOf(stage))) stages.push_back(stage);
  }
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryScriptedStage, StageScriptTest, ::testing::ValuesIn(ScriptedStages()));

}  // namespace
