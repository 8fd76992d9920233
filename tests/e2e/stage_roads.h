#pragma once
// What every played-through stage test asks: run a script that must end cleanly, pick an item up, read
// a stage's script, find when something happened, and whether the stage was won or lost as a player
// sees it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_helper.h"

namespace e2e {

// Runs the script on the real binary; a run that does not end cleanly fails the test.
inline RunResult Play(const std::string& script, RunOptions options = {}) {
  auto run = RunScript(script, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

// Picks the item up and closes the got-item dialog once it has popped up.
inline std::string PickUp(const std::string& tag) {
  return "tap item:" + tag + "\nwait 0.3\ntap button:DialogManager.CLoseDialog\n";
}

// The arrows of the stages that are wider than the screen.
inline const char* const kPanRight = "tap button:CameraController.PushRightButton\nwait 0.4\n";
inline const char* const kPanLeft = "tap button:CameraController.PushLeftButton\nwait 0.4\n";

// Waits out the ending and prints both panels.
inline const char* const kShowEnd = "wait 2.6\nprint CanvasClear\nprint CanvasGameOver\n";

// The stage's own script in tests/e2e/scripts, which loses and then wins it.
inline std::string ScriptOf(int stage) {
  return std::string(POMRIT_TEST_DATA_DIR) + "/../scripts/stage" + std::to_string(stage) + ".txt";
}
// The stages whose script is on disk, in order (the content test holds each to a stage of the list).
inline std::vector<int> StagesWithScripts() {
  std::vector<int> stages;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ScriptOf(1)).parent_path())) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("stage", 0) != 0 || entry.path().extension() != ".txt") continue;
    if (const int stage = std::atoi(stem.c_str() + 5); stage > 0) stages.push_back(stage);
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}
inline std::string ReadScript(int stage) {
  std::ifstream in(ScriptOf(stage));
  EXPECT_TRUE(in) << ScriptOf(stage);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The length a "sound SOURCE CLIP LENGTH" line gives.
inline double LengthOf(const RunResult& run, int line) {
  const std::string event = run.Events()[static_cast<std::size_t>(line)];
  return std::stod(event.substr(event.rfind(' ') + 1));
}

// The time of the first event starting with `prefix`, failing the test when there is none.
inline double At(const RunResult& run, const std::string& prefix) {
  const auto time = run.TimeOf(prefix);
  EXPECT_TRUE(time.has_value()) << prefix << "\n" << run.Text();
  return time.value_or(-1);
}

// Game times of every event starting with `prefix`, from line `from` on.
inline std::vector<double> TimesOf(const RunResult& run, const std::string& prefix, int from = 0) {
  std::vector<double> times;
  for (int i = run.IndexOfPrefix(prefix, from); i >= 0; i = run.IndexOfPrefix(prefix, i + 1)) {
    times.push_back(std::stod(run.lines[static_cast<std::size_t>(i)]));
  }
  return times;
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

// Lost as everywhere, and the game over counted towards the interstitial once.
inline void ExpectLostOnce(const RunResult& run) {
  ExpectLost(run);
  EXPECT_EQ(run.CountPrefix("pref INTER"), 1) << run.Text();
}

// The script's tail for an ending played with the interstitial due: prints `watched` on the frame the
// full-screen advert comes up and again `settle` seconds later.
inline std::string WatchUnderInterstitial(const std::vector<std::string>& watched, double settle = 2.5) {
  std::string tail = "until \"ad show interstitial\" 12\n";
  for (const auto& sel : watched) tail += "print " + sel + "\n";
  tail += "wait " + std::to_string(settle) + "\n";
  for (const auto& sel : watched) tail += "print " + sel + "\n";
  return tail;
}

// Each watched object's first and second state lines, without their times, from a run of a script that
// ends in WatchUnderInterstitial: anything still moving under the advert shows as a difference.
inline std::vector<std::pair<std::string, std::string>> StatesAroundInterstitial(
    const RunResult& run, const std::vector<std::string>& watched) {
  std::vector<std::pair<std::string, std::string>> states;
  const auto events = run.Events();
  const int shown = run.Index("ad show interstitial");
  for (const auto& sel : watched) {
    std::vector<std::string> found;
    for (std::size_t i = shown < 0 ? events.size() : static_cast<std::size_t>(shown); i < events.size(); ++i) {
      if (events[i].rfind("state " + sel + " ", 0) == 0) found.push_back(events[i]);
    }
    states.emplace_back(found.size() > 0 ? found[0] : "", found.size() > 1 ? found[1] : "");
  }
  return states;
}

}  // namespace e2e
