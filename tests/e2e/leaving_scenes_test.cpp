// Every scene left at many moments, through the real binary: nothing the scene scheduled may outlive
// it. The engine writes a "leak" line for each timer still pending without an owner when its scene is
// left, so a timer that would run over a gone scene (and, in the sanitizer build, touch freed memory)
// fails here in the plain build.

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

constexpr const char* kLeave = "goto StageSelect\nwait 0.1\n";

// The script cut at every wait, both halfway through it and once it is over.
std::vector<std::string> Moments(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> cuts;
  std::string done;
  for (const std::string& line : lines) {
    if (line.rfind("wait ", 0) == 0) {
      const double seconds = std::stod(line.substr(5));
      cuts.push_back(done + "wait " + std::to_string(seconds / 2) + "\n");
      cuts.push_back(done + line + "\n");
    }
    done += line + "\n";
  }
  return cuts;
}

void ExpectNothingOutlives(const std::string& prefix) {
  const auto run = e2e::Play(prefix + kLeave);
  EXPECT_FALSE(run.HasPrefix("leak ")) << run.Text();
}

class LeavingAStage : public ::testing::TestWithParam<int> {};

TEST_P(LeavingAStage, LeavesNoTimerBehindAtAnyMoment) {
  for (const std::string& prefix : Moments(e2e::ReadScript(GetParam()))) {
    SCOPED_TRACE(prefix);
    ExpectNothingOutlives(prefix);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, LeavingAStage, ::testing::ValuesIn(e2e::StagesWithScripts()));

class LeavingAShellScene : public ::testing::TestWithParam<std::string> {};

// The clear scene's opening, the credits, the epilogue's steps and the film each run timers of their
// own for several seconds.
TEST_P(LeavingAShellScene, LeavesNoTimerBehindAtAnyMoment) {
  for (const char* seconds : {"0.05", "0.5", "1.5", "3", "4.7", "6", "9", "14"}) {
    SCOPED_TRACE(seconds);
    ExpectNothingOutlives("goto " + GetParam() + "\nwait " + seconds + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShellScene, LeavingAShellScene,
                         ::testing::Values("TitleScene", "StageSelect", "Asobikata", "ClearScene",
                                           "CreditScene", "GozituDanScene"));

}  // namespace
