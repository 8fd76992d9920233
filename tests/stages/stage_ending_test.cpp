// A stage's one outcome as its scripts see it: whichever ending is asked for first stands, and only
// that ending's payoff plays, even when a second one is asked for inside the wait (stage ten's
// shadows: each tap asks for its own ending one second later).

#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/stage_fixture.h"
#include "stages/stage10.h"

namespace stagetest {
namespace {

class StageEndingTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject(R"("stageNo": 10, "CanvasClear": "Clear")", R"({"type": "AdmobIn"})") + R"(,
      {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "OverImo", "components": [{"type": "Panel"}]},
      {"name": "OverPai", "components": [{"type": "Panel"}]},
      {"name": "Imo", "components": [{"type": "GameOverManager", "OverCanvas": "OverImo"}]},
      {"name": "Pai", "components": [{"type": "GameOverManager", "OverCanvas": "OverPai"}]},
      {"name": "Penguin", "children": [{"name": "Heart", "active": false}, {"name": "Anger", "active": false},
        {"name": "Sulk", "active": false}]},
      )" +
         Shadow("Fish", "AZI", "Heart") + "," + Shadow("Potato", "IMO", "Anger") + "," +
         Shadow("Pie", "NISIN", "Sulk"));
    Frames(1);
    events.clear();
  }
  static std::string Shadow(const std::string& name, const std::string& flag, const std::string& burst) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Stage10Show",
      "Stage10Flag": ")" +
           flag + R"(", "Kage": ")" + name + R"(", "Imo": "Imo", "Pai": "Pai"},
      {"type": "Payoff", "Target": "Penguin", "Burst": "Penguin/)" +
           burst + R"("}]})";
  }
  void Tap(const std::string& shadow) { Obj(shadow).GetComponent<pomrit::Stage10Show>()->KageClick(); }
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
