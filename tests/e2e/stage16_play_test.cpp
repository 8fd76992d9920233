// Stage sixteen played through the real binary: the refiner won both ways and lost three ways, its
// knob locked during a run, and the stage left in the middle of a run.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::PickUp;
using e2e::Play;

const char* kShowEnd = "wait 2\nprint CanvasClear\nprint CanvasGameOver\n";

const std::vector<std::string> kKnob = {"Rough", "Coarse", "1_1", "Fine", "VeryFine"};
const char* kKnobOps[] = {"PushButtonRough", "PushButtonCoarse", "PushButton1_1", "PushButtonFine",
                          "PushButtonVeryFine"};

// Taps the knob from one setting round to another, as a player would.
std::string Dial(const std::string& from, const std::string& to) {
  std::string script;
  int at = 0;
  while (kKnob[static_cast<std::size_t>(at)] != from) ++at;
  while (kKnob[static_cast<std::size_t>(at)] != to) {
    script += std::string("tap button:Stage16.") + kKnobOps[at] + "\nwait 0.3\n";
    at = (at + 1) % 5;
  }
  return script;
}

// Feeds what lies on the floor to the machine and waits for the product to land.
std::string Refine(const std::string& tag) {
  return PickUp(tag) + "drag icon:" + tag + " tag:SCP914\nwait 7.6\n";
}

TEST(StageSixteen, WonWithABoneOnFine) {
  const auto run = Play("goto GameScene16\nwait 0.1\n" + Dial("1_1", "Fine") + PickUp("Hone") +
                        "drag icon:Hone tag:SCP914\nwait 7.45\nprint Azi\nwait 0.1\nprint Azi\n"
                        "tap Azi\n" +
                        kShowEnd);
  ExpectCleared(run, 16);
  // The door sounds at the drop and at 3 s; the fish lands on the floor spot at 7.5 s.
  std::vector<double> doors;
  for (const auto& line : run.lines) {
    if (line.find(" sound GameManager DoorSE") != std::string::npos) doors.push_back(std::stod(line));
  }
  ASSERT_EQ(doors.size(), 2u) << run.Text();
  EXPECT_NEAR(doors[1] - doors[0], 3, 0.02);
  EXPECT_TRUE(run.HasPrefix("state Azi active=1 pos=-375.000,-250.000")) << run.Text();
}
TEST(StageSixteen, WonWithBoneMealOnVeryFine) {
  // A bone on Coarse gives bone meal, which the floor gives back as a pick-up; on VeryFine it is the fish.
  const auto run = Play("goto GameScene16\nwait 0.1\n" + Dial("1_1", "Coarse") + Refine("Hone") +
                        "expect active item:Hone_Gona true\n" + Dial("Coarse", "VeryFine") +
                        Refine("Hone_Gona") + "tap Azi\n" + kShowEnd);
  ExpectCleared(run, 16);
}
TEST(StageSixteen, LostToDustAndToTheSecondFish) {
  const std::vector<std::string> roads = {
      Dial("1_1", "Rough") + Refine("Hone"),                         // dust
      Dial("1_1", "Coarse") + Refine("Hone") + Refine("Hone_Gona"),  // bone meal on Coarse
      Dial("1_1", "VeryFine") + Refine("Hone"),                      // the second fish
  };
  for (const auto& road : roads) {
    const auto run = Play("goto GameScene16\nwait 0.1\n" + road + "wait 0.7\nprint CanvasGameOver\n");
    ExpectLost(run);
    EXPECT_EQ(run.CountPrefix("sound GameManager MISSSE"), 1);
  }
}
TEST(StageSixteen, TheKnobDoesNothingWhileTheMachineRuns) {
  const auto run = Play("goto GameScene16\nwait 0.1\n" + PickUp("Hone") +
                        "drag icon:Hone tag:SCP914\nwait 1\n"
                        "expect active KnobLock true\n"
                        "tap Button1_1\n"                           // the lock is in the way
                        "call GameManager Stage16.PushButton1_1\n"  // and the knob itself refuses
                        "wait 0.5\nexpect active Button1_1 true\nexpect active ButtonFine false\n"
                        "wait 6.1\nexpect active KnobLock false\n"
                        "tap button:Stage16.PushButton1_1\nwait 0.1\nexpect active ButtonFine true\n");
  const double drop = *run.TimeOf("sound GameManager DoorSE");  // the run starts with the drop
  for (const auto& line : run.lines) {
    if (line.find("sound GameManager GETSE") == std::string::npos) continue;
    const double at = std::stod(line);
    EXPECT_FALSE(at > drop && at < drop + 7.4) << "a knob sound during the run: " << line;
  }
  EXPECT_EQ(run.CountPrefix("sound GameManager GETSE"), 2);  // the pick-up and the last turn
}
TEST(StageSixteen, LeavingDuringARunTouchesNothing) {
  for (const char* leave : {"tap button:GameManager.RetryButton\nuntil \"scene GameScene16\" 2\n",
                            "tap button:GameManager.StageButton\nuntil \"scene StageSelect\" 2\n"}) {
    // The menu and the fade out take 0.8 s, so the last of these leaves just before the landing.
    for (const char* when : {"wait 0.5\n", "wait 4\n", "wait 6.6\n"}) {
      const auto run = Play("goto GameScene16\nwait 0.1\n" + Dial("1_1", "Rough") + PickUp("Hone") +
                            "drag icon:Hone tag:SCP914\n" + when +
                            "tap button:GameManager.MenuButton\nwait 0.3\n" + leave + "wait 9\n");
      const int entered = run.IndexOfPrefix("scene GameScene16");
      const int again = run.IndexOfPrefix("scene GameScene16", entered + 1);
      const int left = again >= 0 ? again : run.IndexOfPrefix("scene StageSelect");
      ASSERT_GT(left, entered) << run.Text();
      EXPECT_LT(run.IndexOfPrefix("sound GameManager DoorSE", left), 0) << when << run.Text();
      EXPECT_FALSE(run.HasPrefix("sound GameManager MISSSE")) << when;
      EXPECT_FALSE(run.HasPrefix("pref INTER")) << when;
    }
  }
}

// The five labels over the dial are its settings: a tap on one turns the dial straight to it, and the
// dial itself still steps on from there; the bone made there is that setting's product.
TEST(StageSixteen, ALabelTurnsTheDialToIt) {
  const auto run = Play(
      "goto GameScene16\nwait 0.5\ntap Canvas/ImageBack/LabelVeryFine\n"
      "expect active field:Stage16.ButtonVeryfine true\nexpect active field:Stage16.Button1_1 false\n"
      "tap Canvas/ImageBack/LabelRough\nexpect active field:Stage16.ButtonRough true\n"
      "expect active field:Stage16.ButtonVeryfine false\ntap field:Stage16.ButtonRough\n"
      "expect active field:Stage16.ButtonCoarse true\ntap Canvas/ImageBack/LabelRough\n"
      "tap Canvas/ImageBack/LabelRough\nexpect active field:Stage16.ButtonRough true\nwait 2\n");
  EXPECT_EQ(run.CountPrefix("sound GameManager GETSE"), 5) << run.Text();
}

}  // namespace
