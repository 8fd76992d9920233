// The conveyor of stage ten on the headless clock: the drift and its wrap, the switch that stops it,
// what each shadow's tap leads to one second later, and which ending stands when two are asked for.

#include "stages/stage10.h"

#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/stage_fixture.h"
#include "engine/ui/image.h"
#include "stages/drift.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Stage ten's controller, its clear panel and its two presenters with their panels, then `objects`.
std::string StageTenWorld(const std::string& objects) {
  return StageTest::GameManagerObject(R"("stageNo": 10, "CanvasClear": "Clear")", R"({"type": "AdmobIn"})") +
         R"(,
      {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "OverImo", "components": [{"type": "Panel"}]},
      {"name": "OverPai", "components": [{"type": "Panel"}]},
      {"name": "Imo", "components": [{"type": "GameOverManager", "OverCanvas": "OverImo"}]},
      {"name": "Pai", "components": [{"type": "GameOverManager", "OverCanvas": "OverPai"}]},
      )" +
         objects;
}

// A shadow that leads to `flag`'s ending; given a burst, its payoff shows that burst over the penguin.
std::string Shadow(const std::string& name, const std::string& flag, const std::string& burst = "") {
  const std::string payoff =
      burst.empty() ? "" : R"(, {"type": "Payoff", "Target": "Penguin", "Burst": "Penguin/)" + burst + R"("})";
  return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Stage10Show",
      "Stage10Flag": ")" + flag + R"(", "Kage": ")" + name + R"(", "Imo": "Imo", "Pai": "Pai"})" + payoff + "]}";
}

void TapShadow(StageTest& stage, const std::string& shadow) {
  stage.Obj(shadow).GetComponent<pomrit::Stage10Show>()->KageClick();
}

class StageTenTest : public StageTest {
 public:
  void SetUp() override {
    Boot(StageTenWorld(R"({"name": "Belt", "position": [100, 50], "children": [
        {"name": "A", "position": [-854, 30], "components": [{"type": "Stage10Move"}]},
        {"name": "B", "position": [-855, 40, 5], "components": [{"type": "Stage10Move"}]},
        {"name": "Slant", "position": [0, 0], "rotation": 90, "components": [{"type": "Stage10Move"}]}]},
      )" + Shadow("Fish", "AZI") + "," + Shadow("Potato", "IMO") + "," + Shadow("Pie", "NISIN") + "," +
                       Shadow("Odd", "SABA")));
    Frames(1);
    events.clear();
  }
  void Tap(const std::string& shadow) { TapShadow(*this, shadow); }
  float Alpha(const std::string& name) const { return Obj(name).GetComponent<engine::Image>()->color.a; }
  engine::Vec3 Local(const std::string& path) const { return Obj(path).localPosition(); }
};

TEST_F(StageTenTest, DriftsOneWorldUnitASecondAgainstItsRightAndWrapsAtTheLeft) {
  Obj("Belt/A").SetLocalPosition({-854, 30, 0});
  Obj("Belt/B").SetLocalPosition({-855, 40, 5});
  const engine::Vec3 slant = Local("Belt/Slant");
  Frames(1);
  const float step = pomrit::kLayoutUnitsPerWorldUnit / 60;
  // At -854 it still drifts; at -855 it is back at the right, at its own height.
  EXPECT_NEAR(Local("Belt/A").x, -854 - step, 1e-3);
  EXPECT_FLOAT_EQ(Local("Belt/A").y, 30);
  EXPECT_FLOAT_EQ(Local("Belt/B").x, pomrit::kStage10Restart);
  EXPECT_FLOAT_EQ(Local("Belt/B").y, 40);
  EXPECT_FLOAT_EQ(Local("Belt/B").z, 0);
  // Turned a quarter, its right points up, so it sinks.
  EXPECT_NEAR(Local("Belt/Slant").x, slant.x, 1e-3);
  EXPECT_NEAR(Local("Belt/Slant").y, slant.y - step, 1e-3);
  Seconds(1);
  EXPECT_NEAR(Local("Belt/B").x, pomrit::kStage10Restart - pomrit::kLayoutUnitsPerWorldUnit, 1e-2);
}

TEST_F(StageTenTest, TheFishShadowFadesAndClearsAfterASecondAndEverythingStops) {
  const double tap = eng->time().time();
  Tap("Fish");
  EXPECT_TRUE(Gm().Part<pomrit::Stage10Part>().GetStage10());
  Frames(1);
  const engine::Vec3 a = Local("Belt/A"), b = Local("Belt/B");
  Seconds(0.8);
  EXPECT_FLOAT_EQ(Alpha("Fish"), 0);
  EXPECT_FLOAT_EQ(Alpha("Potato"), 1);
  EXPECT_EQ(TimeOf("pref CLEAR"), -1);
  Seconds(0.3);
  // Called between frames, the timeline starts with the next frame.
  EXPECT_NEAR(TimeOf("pref CLEAR 10") - tap, 1 + 1.0 / 60, 1e-6);
  EXPECT_EQ(Local("Belt/A").x, a.x);  // nothing drifts once a shadow is tapped, nor wraps
  EXPECT_EQ(Local("Belt/B").x, b.x);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300", "GameManager OKSE 0.340"));
}

TEST_F(StageTenTest, EachWrongShadowRunsItsOwnPresenterAndTapsAreNotLocked) {
  struct Case {
    const char* shadow;
    bool imo, pai;
  };
  for (const Case& c : {Case{"Potato", true, false}, Case{"Pie", false, true}}) {
    SCOPED_TRACE(c.shadow);
    SetUp();
    Tap(c.shadow);
    Seconds(0.9);
    EXPECT_FALSE(Obj("Imo").GetComponent<pomrit::GameOverManager>()->GameOverFlag);
    Seconds(0.2);
    EXPECT_EQ(Obj("Imo").GetComponent<pomrit::GameOverManager>()->GameOverFlag, c.imo);
    EXPECT_EQ(Obj("Pai").GetComponent<pomrit::GameOverManager>()->GameOverFlag, c.pai);
    EXPECT_EQ(TimeOf("pref CLEAR"), -1);
  }
  // A second shadow tapped within the second runs its own reveal too, but the game over that began
  // first stands: the fish cannot win the lost stage.
  SetUp();
  Tap("Potato");
  Seconds(0.5);
  Tap("Fish");
  Seconds(1.6);
  EXPECT_TRUE(Obj("Imo").GetComponent<pomrit::GameOverManager>()->GameOverFlag);
  EXPECT_EQ(TimeOf("pref CLEAR 10"), -1);
  EXPECT_FLOAT_EQ(Alpha("Fish"), 0);
}

TEST_F(StageTenTest, AShadowWithAnUnknownFlagOnlySoundsAndStops) {
  Tap("Odd");
  Seconds(1.5);
  EXPECT_THAT(Lines("log"), ElementsAre("Flag設定ミス"));
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300"));
  EXPECT_TRUE(Gm().Part<pomrit::Stage10Part>().GetStage10());
  EXPECT_FLOAT_EQ(Alpha("Odd"), 1);
  EXPECT_THAT(Lines("pref"), ElementsAre());
}

// A stage's one outcome as its scripts see it: whichever ending is asked for first stands, and only
// that ending's payoff plays, even when a second one is asked for inside the wait (each tap asks for
// its own ending one second later).
class StageEndingTest : public StageTest {
 public:
  void SetUp() override {
    Boot(StageTenWorld(R"({"name": "Penguin", "children": [{"name": "Heart", "active": false},
        {"name": "Anger", "active": false}, {"name": "Sulk", "active": false}]},
      )" + Shadow("Fish", "AZI", "Heart") + "," + Shadow("Potato", "IMO", "Anger") + "," +
                       Shadow("Pie", "NISIN", "Sulk")));
    Frames(1);
    events.clear();
  }
  void Tap(const std::string& shadow) { TapShadow(*this, shadow); }
};

TEST_F(StageEndingTest, TheFirstEndingStandsAndOnlyItsPayoffPlays) {
  struct Case {
    const char* first;
    const char* second;
    pomrit::StageOutcome outcome;
    const char* shown;  // the one burst over the penguin
    bool imoPanel, paiPanel;
  };
  const Case cases[] = {
      {"Fish", "Potato", pomrit::StageOutcome::Clear, "Heart", false, false},
      {"Potato", "Fish", pomrit::StageOutcome::Over, "Anger", true, false},
      // A lost stage's second presenter still shows its own panel, but the loss has one payoff.
      {"Potato", "Pie", pomrit::StageOutcome::Over, "Anger", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    SetUp();
    Tap(c.first);
    Seconds(0.3);
    Tap(c.second);
    Seconds(3);
    EXPECT_EQ(Gm().outcome(), c.outcome);
    for (const char* burst : {"Heart", "Anger", "Sulk"}) {
      EXPECT_EQ(Obj(std::string("Penguin/") + burst).activeSelf(), std::string(burst) == c.shown) << burst;
    }
    EXPECT_EQ(Obj("Clear").activeSelf(), c.outcome == pomrit::StageOutcome::Clear);
    EXPECT_EQ(Obj("OverImo").activeSelf(), c.imoPanel);
    EXPECT_EQ(Obj("OverPai").activeSelf(), c.paiPanel);
  }
}

}  // namespace
}  // namespace stagetest
