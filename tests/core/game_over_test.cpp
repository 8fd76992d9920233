// The game-over presenter on the headless clock: once only, its panel after six tenths, and nothing
// once the stage is left.

#include <gmock/gmock.h>

#include "core/game_over_manager.h"
#include "engine/ui/image.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Two presenters, each with its own panel, share one controller and one store, so the tests can
// tell state kept per presenter from state kept per game.
class GameOverTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject("", R"({"type": "AdmobIn"})") + R"(,
      {"name": "PanelA", "components": [{"type": "Panel"}]},
      {"name": "PanelB", "components": [{"type": "Panel"}]},
      {"name": "A", "components": [{"type": "GameOverManager", "OverCanvas": "PanelA"}]},
      {"name": "B", "components": [{"type": "GameOverManager", "OverCanvas": "PanelB"}]})");
    Frames(1);
    events.clear();
  }
  pomrit::GameOverManager& Presenter(const std::string& name) const {
    return *Obj(name).GetComponent<pomrit::GameOverManager>();
  }
};

// At 60 frames a second Seconds(0.58) runs 35 frames and Seconds(0.04) two more. The wait begins
// on frame 1 and lasts 36, so the panel appears on frame 37, the last one run.
TEST_F(GameOverTest, OnceOnlyWithThePanelAfterSixTenths) {
  EXPECT_FALSE(Obj("PanelA").activeSelf());
  const double start = eng->time().time();
  Presenter("A").GameOver();
  Presenter("A").GameOver();
  Seconds(0.58);
  EXPECT_FALSE(Obj("PanelA").activeSelf());
  Seconds(0.04);
  EXPECT_TRUE(Obj("PanelA").activeSelf());
  // Called between frames, the wait starts with the next frame.
  EXPECT_NEAR(TimeOf("pref INTER"), start + 1.0 / 60 + 0.6, 1e-6);
  Seconds(2);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager MISSSE 0.310", "GameManager GAMEOVERSE 0.320"));
  EXPECT_THAT(Lines("pref"), ElementsAre("INTER 2"));
  EXPECT_FALSE(Obj("PanelB").activeSelf());
}

// The once-only guard belongs to each presenter, while INTER is shared and grows by 2 per game
// over: 2, then 4.
TEST_F(GameOverTest, TwoPresentersEachShowTheirPanelAndCount) {
  Presenter("A").GameOver();
  Presenter("B").GameOver();
  Seconds(1);
  EXPECT_TRUE(Obj("PanelA").activeSelf());
  EXPECT_TRUE(Obj("PanelB").activeSelf());
  EXPECT_THAT(Lines("pref"), ElementsAre("INTER 2", "INTER 4"));
}

// CLEAR 4 carries the fixture's stageNo, and INTER 1 is the win's own count; a game over let
// through would have added a further INTER line.
TEST_F(GameOverTest, AStageAlreadyWonCannotBeLostInTheWaitBeforeItsPanel) {
  Gm().GameClear();
  Seconds(0.5);
  Presenter("A").GameOver();
  Seconds(2);
  EXPECT_FALSE(Obj("PanelA").activeSelf());
  EXPECT_FALSE(Presenter("A").GameOverFlag);
  for (const std::string& sound : Lines("sound")) EXPECT_EQ(sound.find("MISSSE"), std::string::npos) << sound;
  EXPECT_THAT(Lines("pref"), ElementsAre("CLEAR 4", "INTER 1"));
}

TEST_F(GameOverTest, AStageWhoseGameOverHasBegunCannotBeWon) {
  Presenter("B").GameOver();
  Seconds(0.3);
  Gm().GameClear();
  Seconds(2);
  EXPECT_NE(Gm().outcome(), pomrit::StageOutcome::Clear);
  EXPECT_THAT(Lines("pref"), ElementsAre("INTER 2"));
}

// INTER is written when the panel appears, so an empty list shows that the wait ended with its
// presenter.
TEST_F(GameOverTest, LeavingBeforeThePanelTouchesNothing) {
  Presenter("A").GameOver();
  Seconds(0.3);
  eng->Destroy(Obj("A"));
  eng->Destroy(Obj("PanelA"));
  Seconds(1);
  EXPECT_THAT(Lines("pref"), ElementsAre());
}

}  // namespace
}  // namespace stagetest
