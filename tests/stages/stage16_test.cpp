// The refining machine on the headless clock: the outcome of every setting for both inputs, the run's
// timeline, the knob and its lock, and leaving during a run.

#include "stages/stage16.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Boots a small scene with the refining machine, drives it through its public button and input
// methods, and judges it by what lies under the background, by the doors' places and by the logged
// events. Time moves only when a test steps it, so a check can sit just before or just after a
// moment of the 7.5 s run.
class Stage16Test : public StageTest {
 public:
  // The frame after the boot starts the scene, which puts the first "Hone" on the floor; each
  // product list below therefore begins with it. Clearing the events then leaves a test only those
  // it causes itself.
  void SetUp() override {
    extraClips = {{"DoorSE", 1.4}};
    Boot(GameManagerObject("", R"({"type": "AdmobIn"}, {"type": "Stage16", "DoorSE": "DoorSE",
           "Azi": "Azi", "AziSCP": "AziSCP", "Tiri": "Tiri", "Hone": "Hone", "HoneGona": "HoneGona",
           "MiniHone": "Back/MiniHone", "MiniHoneGona": "Back/MiniHoneGona",
           "TobiraLeft": "Back/TobiraLeft", "TobiraRight": "Back/TobiraRight",
           "ButtonRough": "Back/Rough", "ButtonCoarse": "Back/Coarse", "Button1_1": "Back/One",
           "ButtonFine": "Back/Fine", "ButtonVeryfine": "Back/VeryFine", "ImageBack": "Back",
           "TiriScript": "TiriOver", "AziSCPScript": "SCPOver", "KnobLock": "Back/Lock"})") +
             R"(,
      {"name": "PanelTiri", "components": [{"type": "Panel"}]},
      {"name": "PanelSCP", "components": [{"type": "Panel"}]},
      {"name": "TiriOver", "components": [{"type": "GameOverManager", "OverCanvas": "PanelTiri"}]},
      {"name": "SCPOver", "components": [{"type": "GameOverManager", "OverCanvas": "PanelSCP"}]},
      {"name": "Back", "children": [
        {"name": "TobiraLeft", "position": [-670, 35]}, {"name": "TobiraRight", "position": [-75, 35]},
        {"name": "MiniHone"}, {"name": "MiniHoneGona"}, {"name": "Lock"},
        {"name": "Rough"}, {"name": "Coarse"}, {"name": "One"}, {"name": "Fine"}, {"name": "VeryFine"}]})",
         R"({"name": "Azi"}, {"name": "AziSCP"}, {"name": "Tiri"}, {"name": "Hone"}, {"name": "HoneGona"})");
    Frames(1);
    events.clear();
  }

  // Looked up afresh on each call, so it also finds the new machine after a scene reload.
  pomrit::Stage16& Machine() const { return *Obj("GameManager").GetComponent<pomrit::Stage16>(); }

  // The names of what lies under the background, in the order it was made (the scene's own parts
  // left out).
  std::vector<std::string> Products() const {
    std::vector<std::string> names;
    for (engine::GameObject* child : Obj("Back").children()) {
      const std::string& n = child->name();
      // Whole names are compared, so the scene's own "MiniHone" and "MiniHoneGona" are not counted
      // as products.
      if (n == "Azi" || n == "AziSCP" || n == "Tiri" || n == "Hone" || n == "HoneGona") names.push_back(n);
    }
    return names;
  }
  // Relies on a new product being added as the background's last child.
  engine::GameObject& Newest() const { return *Obj("Back").children().back(); }

  // Turns the knob from its starting "1_1" to `setting`, then lets the taps' sounds play out.
  void Dial(const std::string& setting) {
    const std::vector<std::string> order = {"Fine", "VeryFine", "Rough", "Coarse", "1_1"};
    pomrit::Stage16& m = Machine();
    // Pushing the button of the current setting moves on to the next one, so "Coarse" takes four
    // pushes: Fine, VeryFine, Rough, Coarse. "1_1" takes none. A name outside the five would go
    // full circle and end on "1_1" again.
    for (const std::string& next : order) {
      if (m.ScpFlag == setting) break;
      if (m.ScpFlag == "1_1")
        m.PushButton1_1();
      else if (m.ScpFlag == "Fine")
        m.PushButtonFine();
      else if (m.ScpFlag == "VeryFine")
        m.PushButtonVeryFine();
      else if (m.ScpFlag == "Rough")
        m.PushButtonRough();
      else
        m.PushButtonCoarse();
      EXPECT_EQ(m.ScpFlag, next);
    }
    Seconds(2);
    // Drops the knob's own sounds, so that later checks see the run's events alone.
    events.clear();
  }
};

TEST_F(Stage16Test, StartsOnOneToOneWithTheFirstBoneOnTheFloor) {
  EXPECT_EQ(Machine().ScpFlag, "1_1");
  EXPECT_TRUE(Obj("Back/One").activeSelf());
  for (const char* face : {"Back/Rough", "Back/Coarse", "Back/Fine", "Back/VeryFine", "Back/MiniHone",
                           "Back/MiniHoneGona", "Back/Lock"}) {
    EXPECT_FALSE(Obj(face).activeSelf()) << face;
  }
  EXPECT_THAT(Products(), ElementsAre("Hone"));
  EXPECT_EQ(Newest().localPosition(), (engine::Vec3{-375, -250, 0}));
}

// Five pushes lead back to the start. The run ends at 7.5 s, so the push at 7.4 s must still do
// nothing, while at 7.6 s the lock is gone.
TEST_F(Stage16Test, TheKnobCyclesThroughFiveSettingsAndLocksWhileTheMachineRuns) {
  pomrit::Stage16& m = Machine();
  m.PushButton1_1();
  m.PushButtonFine();
  m.PushButtonVeryFine();
  m.PushButtonRough();
  m.PushButtonCoarse();
  EXPECT_EQ(m.ScpFlag, "1_1");
  EXPECT_TRUE(Obj("Back/One").activeSelf());
  EXPECT_FALSE(Obj("Back/Coarse").activeSelf());
  Seconds(2);
  EXPECT_EQ(Lines("sound").size(), 5u);  // one "GETSE" a turn

  events.clear();
  m.CheckHone();
  EXPECT_TRUE(Obj("Back/Lock").activeSelf());
  m.PushButton1_1();
  Seconds(7.4);
  m.PushButton1_1();
  EXPECT_EQ(m.ScpFlag, "1_1");
  EXPECT_TRUE(Obj("Back/One").activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(m.ChangeFlag);
  EXPECT_FALSE(Obj("Back/Lock").activeSelf());
  // With the events cleared before the run, door sounds alone prove that the two locked pushes
  // made no "GETSE".
  for (const auto& s : Lines("sound")) EXPECT_EQ(s.rfind("GameManager DoorSE", 0), 0u) << s;
}

struct Outcome {
  const char* setting;
  bool boneMeal;
  const char* product;
  const char* panel;  // the game over it brings; none: the machine is idle again
};

class Stage16Outcome : public Stage16Test, public ::testing::WithParamInterface<Outcome> {};

// Looks 0.1 s after the run's end, when the product has reached the first bone's spot at full
// size. A losing product leaves ChangeFlag set, which keeps the knob locked; its panel is looked
// for only 0.6 s later.
TEST_P(Stage16Outcome, TheSettingAtThreeSecondsDecidesTheProduct) {
  const Outcome& o = GetParam();
  Dial(o.setting);
  pomrit::Stage16& m = Machine();
  o.boneMeal ? m.CheckHoneGona() : m.CheckHone();
  Seconds(7.6);
  ASSERT_THAT(Products(), ElementsAre("Hone", o.product));
  engine::GameObject& made = Newest();
  EXPECT_NEAR(made.localPosition().x, -375, 1e-3);
  EXPECT_NEAR(made.localPosition().y, -250, 1e-3);
  EXPECT_EQ(made.localScale(), (engine::Vec3{1, 1, 1}));
  const bool lost = o.panel != nullptr;
  EXPECT_EQ(m.ChangeFlag, lost);
  // TimeOf gives -1 for an event that never came, so this asks for the sound on a loss and for its
  // absence otherwise.
  EXPECT_EQ(TimeOf("sound GameManager MISSSE") >= 0, lost);
  if (lost) {
    Seconds(0.6);
    EXPECT_TRUE(Obj(o.panel).activeSelf());
  }
}

// All five settings with both inputs. Bone meal gives what bone gives one setting coarser: meal on
// "Fine" makes "Hone", as bone does on "1_1". "Rough" has nothing coarser and makes "Tiri" from
// both.
INSTANTIATE_TEST_SUITE_P(EveryRow, Stage16Outcome,
                         ::testing::Values(Outcome{"Rough", false, "Tiri", "PanelTiri"},
                                           Outcome{"Rough", true, "Tiri", "PanelTiri"},
                                           Outcome{"Coarse", false, "HoneGona", nullptr},
                                           Outcome{"Coarse", true, "Tiri", "PanelTiri"},
                                           Outcome{"1_1", false, "Hone", nullptr},
                                           Outcome{"1_1", true, "HoneGona", nullptr},
                                           Outcome{"Fine", false, "Azi", nullptr},
                                           Outcome{"Fine", true, "Hone", nullptr},
                                           Outcome{"VeryFine", false, "AziSCP", "PanelSCP"},
                                           Outcome{"VeryFine", true, "Azi", nullptr}));

// The steps add up from the run's first frame: 2.5, 2.98, 3.02, 5.48, 5.54, 7.46 and 7.5 s.
// Changing one shifts every check after it.
TEST_F(Stage16Test, ARunsTimeline) {
  pomrit::Stage16& m = Machine();
  m.CheckHone();
  EXPECT_TRUE(m.ChangeFlag);
  Frames(1);
  // Taken after one frame, because a run asked for between frames begins with the next one; the
  // door sounds are measured from here.
  const double start = eng->time().unscaledTime();
  EXPECT_TRUE(Obj("Back/MiniHone").activeSelf());
  EXPECT_FALSE(Obj("Back/MiniHoneGona").activeSelf());
  Seconds(2.5);
  EXPECT_NEAR(Obj("Back/TobiraLeft").localPosition().x, -590, 1e-3);
  Seconds(0.48);
  EXPECT_THAT(Products(), ElementsAre("Hone"));
  Seconds(0.04);  // the product is made at 3 s, small, in the output booth
  ASSERT_THAT(Products(), ElementsAre("Hone", "Hone"));
  EXPECT_FALSE(Obj("Back/MiniHone").activeSelf());
  engine::GameObject& made = Newest();
  EXPECT_EQ(made.localPosition(), (engine::Vec3{-70, 35, 0}));
  EXPECT_EQ(made.localScale(), (engine::Vec3{0.1f, 0.1f, 0}));
  Seconds(2.46);  // waits in the booth while the doors move
  EXPECT_EQ(made.localPosition(), (engine::Vec3{-70, 35, 0}));
  EXPECT_NEAR(Obj("Back/TobiraLeft").localPosition().x, -670, 1e-3);
  EXPECT_NEAR(Obj("Back/TobiraRight").localPosition().x, -150, 1e-3);
  Seconds(0.06);  // and comes out at 5.5 s
  EXPECT_NE(made.localPosition().x, -70);
  EXPECT_GT(made.localScale().x, 0.1f);
  Seconds(1.92);
  EXPECT_TRUE(m.ChangeFlag);
  Seconds(0.04);
  EXPECT_FALSE(m.ChangeFlag);
  EXPECT_NEAR(Obj("Back/TobiraRight").localPosition().x, -75, 1e-3);
  // The door sound at the start and again at 3 s, over whatever else plays.
  std::vector<double> doors;
  for (const auto& e : events) {
    if (e.line.rfind("sound GameManager DoorSE", 0) == 0) doors.push_back(e.time - start);
  }
  EXPECT_THAT(doors, ElementsAre(::testing::DoubleNear(0, 1e-6), ::testing::DoubleNear(3, 1e-6)));
}

// ChangeFlag locks the knob but not the inputs. The second run, begun at 4 s, makes its product at
// 7 s and ends at 11.5 s, yet the first one's end at 7.5 s already clears the flag.
TEST_F(Stage16Test, ASecondRunDoesNotWaitAndTheFirstOneFreesTheKnobEarly) {
  pomrit::Stage16& m = Machine();
  m.CheckHone();
  Seconds(4);
  m.CheckHoneGona();
  Seconds(3.6);  // the first run has ended
  EXPECT_FALSE(m.ChangeFlag);
  Seconds(4);
  EXPECT_THAT(Products(), ElementsAre("Hone", "Hone", "HoneGona"));
  EXPECT_FALSE(m.ChangeFlag);
}

TEST_F(Stage16Test, AnUnknownSettingMakesNothingAndLeavesTheMachineRunning) {
  pomrit::Stage16& m = Machine();
  // Set directly, since no button leads to such a setting.
  m.ScpFlag = "Medium";
  m.CheckHone();
  Seconds(8);
  EXPECT_THAT(Products(), ElementsAre("Hone"));
  // Past 7.5 s the flag is still set, though the left door has closed as in any run.
  EXPECT_TRUE(m.ChangeFlag);
  EXPECT_THAT(Lines("log"), ElementsAre("該当なし"));
  EXPECT_NEAR(Obj("Back/TobiraLeft").localPosition().x, -670, 1e-3);
}

TEST_F(Stage16Test, ARetryDuringARunDropsTheRestOfIt) {
  // One leave before the product exists, one while it waits in the booth, one while it travels,
  // and one just short of the end. "Rough" is dialled because its run ends in a game over, so a
  // leftover step would be heard.
  for (double leaveAt : {0.5, 4.0, 6.5, 7.49}) {
    Dial("Rough");
    Machine().CheckHone();
    Seconds(leaveAt);
    eng->LoadScene("S");
    Frames(2);
    events.clear();
    // Longer than a whole run, so any step that survived the reload would have shown itself by
    // now.
    Seconds(8.5);
    EXPECT_THAT(Products(), ElementsAre("Hone")) << leaveAt;
    EXPECT_THAT(Lines("sound"), ElementsAre()) << leaveAt;
    EXPECT_THAT(Lines("pref"), ElementsAre()) << leaveAt;
    EXPECT_FALSE(Machine().ChangeFlag) << leaveAt;
  }
}

}  // namespace
}  // namespace stagetest
