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
  std::vector<int> stages;
  const std::filesystem::path folder = std::filesystem::path(e2e::ScriptOf(1)).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("stage", 0) != 0 || entry.path().extension() != ".txt") continue;
    const int stage = std::atoi(stem.c_str() + 5);
    if (stage > 0 && stage != 20) stages.push_back(stage);
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryScriptedStage, StageScriptTest, ::testing::ValuesIn(ScriptedStages()));

}  // namespace
