// The credits character's lines, on the headless clock of the game's own credits scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/services.h"
#include "frontend/kaihatu_script.h"
#include "frontend/shell_world.h"

namespace {

using shelltest::ShellWorld;

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    world.engine().LoadScene("CreditScene");
    world.Frame();
    ASSERT_EQ(world.engine().activeSceneName(), "CreditScene");
    script = world.engine().FindObjectOfType<pomrit::KaihatuScript>();
    ASSERT_NE(script, nullptr);
    start = world.now();
  }
  void RunTo(double t) { world.RunTo(start, t); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& e : world.events())
      if (e.text.rfind("sound KaihatuScript KaihatuScript.Zemmo1_", 0) == 0)
        lines.push_back(e.text.substr(41, 1));
    return lines;
  }
  bool BubbleShown(int line) {
    auto* bubble = world.engine().FindIncludingInactive("Canvas/Line" + std::to_string(line));
    return bubble && bubble->activeSelf();
  }

  ShellWorld world{ShellWorld::RealContent{}};
  pomrit::KaihatuScript* script = nullptr;
  double start = 0;
};

TEST_F(Credits, TapsWhileALineIsBusyAreIgnoredAndTheLinesTakeTurns) {
  // The first two lines keep the character busy 1.1 s, the third 2 s.
  struct Tap {
    double at;
    const char* plays;  // "" for an ignored tap
  };
  const Tap taps[] = {
      {0.0, "1"},  {0.3, ""},  {0.6, ""},  {1.05, ""},  // four quick taps: only the first line
      {1.15, "2"},                                      // just after its 1.1 s
      {2.3, "3"},  {3.5, ""},  {4.25, ""},              // the goodbye holds 2 s
      {4.35, "1"}, {5.5, "2"}, {6.7, "3"},              // and round again
  };
  std::vector<std::string> want;
  for (const Tap& tap : taps) {
    RunTo(tap.at);
    const size_t before = Lines().size();
    script->CallZemmo1();
    const auto lines = Lines();
    if (*tap.plays) {
      ASSERT_EQ(lines.size(), before + 1) << "tap at " << tap.at;
      EXPECT_EQ(lines.back(), tap.plays) << "tap at " << tap.at;
      EXPECT_TRUE(BubbleShown(std::stoi(tap.plays))) << "tap at " << tap.at;
    } else {
      EXPECT_EQ(lines.size(), before) << "tap at " << tap.at << " should be ignored";
    }
  }
  RunTo(6.7 + 2.05);
  EXPECT_FALSE(script->lineBusy);
  for (int line = 1; line <= 3; ++line) EXPECT_FALSE(BubbleShown(line)) << "bubble " << line << " folds away";
}

// Quick taps on the profile links open one page a second at most, whichever link is tapped.
TEST_F(Credits, ProfileLinksOpenOnePageASecondAtMost) {
  struct Tap {
    double at;
    bool first;  // the first profile link, else the second
    bool opens;
  };
  const Tap taps[] = {
      {0.0, true, true},   {0.2, true, false}, {0.5, false, false}, {0.95, true, false},
      {1.05, false, true}, {1.5, true, false}, {2.1, true, true},
  };
  engine::HeadlessServices* services = world.engine().headlessServices();
  ASSERT_NE(services, nullptr);
  std::size_t opened = 0;
  for (const Tap& tap : taps) {
    RunTo(tap.at);
    tap.first ? script->VelmoButton() : script->QuarinButton();
    opened += tap.opens ? 1 : 0;
    EXPECT_EQ(services->urls.size(), opened) << "after the tap at " << tap.at;
  }
}

TEST_F(Credits, LeavingMidLineDropsTheBusyTimer) {
  script->CallZemmo1();
  world.engine().LoadScene("TitleScene");
  world.Seconds(1.5);  // would have cleared the flag of the credits that are gone
  EXPECT_EQ(world.engine().activeSceneName(), "TitleScene");
  EXPECT_EQ(world.engine().FindObjectOfType<pomrit::KaihatuScript>(), nullptr);
}

}  // namespace
