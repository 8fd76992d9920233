// Stage thirteen's reveal: the puff of smoke (shared by every stage that reveals this way), the
// creature growing out of it and the outcome after it.

#include "stages/stage13.h"

#include <gmock/gmock.h>

#include "core/game_over_manager.h"
#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class StageThirteenTest : public StageTest {
 public:
  void SetUp() override {
    // Smoke goes in as Boot's second argument, apart from the scene's objects, and its own
    // position of 300, 300 differs from where the puff must appear. Wani and Asari share the one
    // Over panel.
    Boot(GameManagerObject(
             R"("CanvasClear": "Clear")",
             R"({"type": "AdmobIn"}, {"type": "Stage13", "Azi": "Layer/Azi", "Wani": "Layer/Wani",
             "Asari": "Layer/Asari", "SmokeTemplate": "Smoke", "GameLayer": "Layer", "KanziGaku": "Layer/Gaku",
             "KanziRi": "Layer/Ri", "KanziMairu": "Layer/Mairu", "SmokeSE": "BOMBSE"})") +
             R"(, {"name": "Clear", "components": [{"type": "Panel"}]},
         {"name": "Over", "components": [{"type": "Panel"}]},
         {"name": "Layer", "children": [{"name": "Back"}, {"name": "Floor"}, {"name": "Board"},
           {"name": "Gaku"}, {"name": "Ri"}, {"name": "Mairu"}, {"name": "Azi"},
           {"name": "Wani", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
           {"name": "Asari", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]}]})",
         R"({"name": "Smoke", "position": [300, 300]})");
    Frames(1);
    // Drops what the start logged, so that Lines returns only what the test itself sets off.
    events.clear();
  }
  void Drop(const std::string& op) { Call("GameManager", "Stage13", op); }
};

TEST_F(StageThirteenTest, StartHidesThePiecesAndTheCreatures) {
  for (const char* piece : {"Layer/Gaku", "Layer/Ri", "Layer/Mairu"}) EXPECT_FALSE(Obj(piece).activeSelf());
  // The pieces are hidden by being inactive, the creatures by a scale of zero, which a reveal
  // later grows to one.
  for (const char* creature : {"Layer/Azi", "Layer/Wani", "Layer/Asari"}) {
    EXPECT_EQ(Obj(creature).localScale().x, 0) << creature;
  }
}

TEST_F(StageThirteenTest, TheFishComesOutOfThePuffAndClears) {
  Drop("F_Azi");
  EXPECT_TRUE(Obj("Layer/Mairu").activeSelf());
  EXPECT_FALSE(Obj("Layer/Gaku").activeSelf());
  engine::GameObject& layer = Obj("Layer");
  // Index 2 places the puff after Back and Floor and ahead of Board, which moves on to index 3.
  engine::GameObject* puff = layer.children()[2];
  EXPECT_EQ(puff->name(), "Smoke");
  EXPECT_EQ(puff->localPosition().y, -150);
  EXPECT_EQ(puff->localPosition().x, 0);
  Frames(1);  // called between frames, the growth starts with the next one
  Seconds(0.3);
  EXPECT_EQ(Obj("Layer/Azi").localScale().x, 1);
  Seconds(0.2);
  // The search covers inactive objects, so a puff that was merely switched off would fail here. At
  // 0.5 s it is gone with nothing saved yet; the clear is written by 0.6 s.
  EXPECT_EQ(eng->FindIncludingInactive("Layer/Smoke"), nullptr);
  EXPECT_TRUE(Lines("pref").empty());
  Seconds(0.1);
  EXPECT_THAT(Lines("pref"), ::testing::ElementsAre("CLEAR 4"));
  EXPECT_EQ(Lines("sound").front(), "GameManager BOMBSE 0.430");
  EXPECT_EQ(Obj("Layer/Wani").localScale().x, 0);
}

TEST_F(StageThirteenTest, EveryPieceRunsItsOwnRevealAndOutcome) {
  Drop("F_Wani");
  // Short enough that the second reveal begins while the first is still running; neither may
  // cancel the other.
  Seconds(0.2);
  Drop("F_Asari");
  Seconds(1.5);
  EXPECT_EQ(Obj("Layer/Wani").localScale().x, 1);
  EXPECT_EQ(Obj("Layer/Asari").localScale().x, 1);
  EXPECT_TRUE(Obj("Layer/Wani").GetComponent<pomrit::GameOverManager>()->GameOverFlag);
  EXPECT_TRUE(Obj("Layer/Asari").GetComponent<pomrit::GameOverManager>()->GameOverFlag);
  // Each game over raises the saved number by two, to 2 and then 4, so both outcomes ran; the
  // exact list also rules out a clear.
  EXPECT_THAT(Lines("pref"), ::testing::ElementsAre("INTER 2", "INTER 4"));
}

}  // namespace
}  // namespace stagetest
