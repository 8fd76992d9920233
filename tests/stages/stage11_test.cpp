// Stage eleven's wait and its one-time hand, on the headless clock.

#include "stages/stage11.h"

#include <gmock/gmock.h>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class StageElevenTest : public StageTest {
 public:
  void SetUp() override {
    // The objects start away from the values checked later, so a pass proves a change: the Cops
    // lean 40 and -40 before they must read 0, Ready is off, and the coin lies at -215 although it
    // comes down at -200.
    Boot(GameManagerObject() + R"(, {"name": "Stage", "components": [{"type": "Stage11", "Cop": "Cop",
           "Cop2": "Cop2", "Coin": "Coin", "Mizu": "Mizu", "Choco": "Choco", "Azi": "Azi", "Imo": "Imo",
           "Ready": "Ready"}]},
         {"name": "Cop", "rotation": 40}, {"name": "Cop2", "rotation": -40}, {"name": "Coin", "position": [0, -215]},
         {"name": "Mizu"}, {"name": "Choco"}, {"name": "Azi"}, {"name": "Ready", "active": false},
         {"name": "Over", "components": [{"type": "Panel"}]},
         {"name": "Imo", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]})");
    Frames(1);  // the scene starts, and its wait with it
    stage = Obj("Stage").GetComponent<pomrit::Stage11>();
  }
  // Borrowed from the loaded scene, not owned; SetUp fetches it anew for each test.
  pomrit::Stage11* stage = nullptr;
};

TEST_F(StageElevenTest, WithNoTapTheWaitEndsAtNineSecondsAndNothingElseHappens) {
  Seconds(8.95);
  EXPECT_FALSE(stage->Cflag);
  EXPECT_FALSE(Obj("Ready").activeSelf());
  EXPECT_GT(Obj("Choco").localScale().x, 0);
  Seconds(0.05);
  EXPECT_TRUE(stage->Cflag);
  EXPECT_TRUE(Obj("Ready").activeSelf());
  EXPECT_EQ(Obj("Choco").localScale().x, 0);
  EXPECT_EQ(Obj("Cop").localEulerAngles().z, 0);
  EXPECT_EQ(Obj("Cop2").localEulerAngles().z, 0);
  Seconds(5);
  EXPECT_THAT(Lines("sound"), ::testing::IsEmpty());
  EXPECT_EQ(Obj("Azi").localScale().x, 0);
  EXPECT_EQ(Obj("Mizu").localScale().y, 0);  // no water
  EXPECT_FALSE(Obj("Over").activeSelf());
}

TEST_F(StageElevenTest, TheHandWorksOnceWhateverTheTiming) {
  Seconds(9.5);
  Call("Stage", "Stage11", "ClickHand");
  Frames(1);  // called between frames, the flick starts with the next one
  Seconds(0.5);
  EXPECT_NEAR(Obj("Coin").localPosition().y, 50, 1e-3);
  Call("Stage", "Stage11", "ClickHand");  // mid-flight: nothing new starts
  Seconds(3);
  EXPECT_NEAR(Obj("Coin").localPosition().y, -200, 1e-3);
  Seconds(0.5);
  EXPECT_EQ(Obj("Azi").localScale().x, 1);
  Call("Stage", "Stage11", "ClickHand");
  Seconds(4);
  EXPECT_THAT(Lines("sound"),
              ::testing::ElementsAre("GameManager STAGE3SAOSE 0.360", "GameManager STAGE11SE 0.440"));
  EXPECT_EQ(Obj("Mizu").localScale().y, 0);
}

// Tapped too early, the flood rises from the floor at its full width, not out of a point like a box.
TEST_F(StageElevenTest, TooEarlyTheFloodRisesAtItsFullWidth) {
  Seconds(4);
  Call("Stage", "Stage11", "ClickHand");
  Frames(1);
  Seconds(0.5 + 1.5);  // the coin's flick, then half its fall
  const engine::Vec3 rising = Obj("Mizu").localScale();
  EXPECT_FLOAT_EQ(rising.x, 0.8f);
  EXPECT_GT(rising.y, 0.2f);
  EXPECT_LT(rising.y, 0.8f);
  Seconds(2);
  EXPECT_FLOAT_EQ(Obj("Mizu").localScale().y, 0.8f);
}

}  // namespace
}  // namespace stagetest
