// `pomrit --bench` times each stage while its script solves it. A bench whose script stopped solving its
// stage, or whose play drifted from the stage test's, would time a stage left alone and still print a
// plausible row: these tests hold the rows to the stage tests' own plays.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

// The bench's rows by scene; a scene's first row is its script's (the stress rows of stages nine and
// twenty come after it).
std::map<std::string, std::string> RowsByScene(const e2e::RunResult& run) {
  std::map<std::string, std::string> rows;
  for (const std::string& line : run.lines) {
    char scene[64] = {};
    if (std::sscanf(line.c_str(), "%63s", scene) == 1) rows.emplace(scene, line);
  }
  return rows;
}

// The moment a stage's own test play clears it: the saved clear, or for the last stage the clear scene.
std::string ClearTimeInItsTest(int stage) {
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = e2e::Play(e2e::ReadScript(stage), options);
  auto at = run.TimeOf("pref CLEAR " + std::to_string(stage));
  if (!at) at = run.TimeOf("scene ClearScene");
  if (!at) return "never";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", *at);
  return text;
}

TEST(BenchPlay, EveryStageRowIsItsScriptSolvingItAsInItsTest) {
  e2e::TempDir dir;
  const auto run = e2e::RunArgs({"--bench", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.output;
  const auto rows = RowsByScene(run);
  for (const int stage : e2e::StagesWithScripts()) {
    const std::string scene = "GameScene" + std::to_string(stage);
    ASSERT_EQ(rows.count(scene), 1u) << scene << "\n" << run.output;
    const std::string expected =
        "stage" + std::to_string(stage) + ".txt, cleared at " + ClearTimeInItsTest(stage) + " s";
    EXPECT_NE(rows.at(scene).find(expected), std::string::npos)
        << rows.at(scene) << "\nexpected: " << expected;
  }
}

// A script that does not solve its stage fails the bench, with the script named, instead of a row of
// idle frames passing for the stage's play.
TEST(BenchPlay, AScriptThatDoesNotSolveItsStageFailsTheBench) {
  struct Case {
    const char* script;
    const char* why;
  };
  const Case cases[] = {
      {"goto GameScene1\nwait 1\n", "does not clear the stage"},
      {"goto GameScene1\nwait 0.5\nexpect scene TitleScene\n", "ends with status 1"},
  };
  for (const Case& c : cases) {
    e2e::TempDir dir;
    e2e::WriteFile(dir.path() / "stage1.txt", c.script);
    const auto run = e2e::RunArgs({"--bench", "--bench-scene", "GameScene1", "--scripts", dir.path().string(),
                                   "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
    EXPECT_NE(run.errors.find("stage1.txt " + std::string(c.why)), std::string::npos) << run.errors;
    const auto rows = RowsByScene(run);
    ASSERT_EQ(rows.count("GameScene1"), 1u) << run.output;
    EXPECT_NE(rows.at("GameScene1").find("stage1.txt FAILS"), std::string::npos) << rows.at("GameScene1");
    EXPECT_EQ(rows.count("GameScene2"), 0u) << "--bench-scene times that scene only\n" << run.output;
  }
}

}  // namespace
