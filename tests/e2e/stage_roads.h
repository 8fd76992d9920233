#pragma once
// What every played-through stage test asks: run a script that must end cleanly, pick an item up, and
// whether the stage was won or lost as a player sees it.
#include <gmock/gmock.h>

#include <string>

#include "e2e/e2e_helper.h"

namespace e2e {

inline RunResult PlayStage(const std::string& script, RunOptions options = {}) {
  auto run = RunScript(script, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

// Picks the item up and closes the got-item dialog once it has popped up.
inline std::string PickUp(const std::string& tag) {
  return "tap item:" + tag + "\nwait 0.3\ntap button:DialogManager.CLoseDialog\n";
}

// The length a "sound SOURCE CLIP LENGTH" line gives.
inline double LengthOf(const RunResult& run, int line) {
  const std::string event = run.Events()[static_cast<std::size_t>(line)];
  return std::stod(event.substr(event.rfind(' ') + 1));
}

// Won: "CLEAR" reaches the stage's number and the clear panel shows, with no failure sound.
inline void ExpectCleared(const RunResult& run, int stage) {
  EXPECT_TRUE(run.Has("pref CLEAR " + std::to_string(stage))) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1")) << run.Text();
  EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE")) << run.Text();
}

// Lost: the failure sound, then the jingle once it has ended, the game-over panel, and no progress.
inline void ExpectLost(const RunResult& run) {
  const int miss = run.IndexOfPrefix("sound GameManager MISSSE");
  ASSERT_GE(miss, 0) << run.Text();
  const int jingle = run.IndexOfPrefix("sound GameManager GAMEOVERSE", miss);
  ASSERT_GT(jingle, miss) << run.Text();
  EXPECT_GE(*run.TimeOf("sound GameManager GAMEOVERSE"),
            *run.TimeOf("sound GameManager MISSSE") + LengthOf(run, miss) - 1e-6)
      << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1")) << run.Text();
  EXPECT_FALSE(run.HasPrefix("pref CLEAR")) << run.Text();
}

}  // namespace e2e
