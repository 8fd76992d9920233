// The ending animation: the actor lands on its target, the burst pops there, the hand-over to a free
// actor, once only, and nothing of it after its scene is left.

#include "stages/payoff.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class PayoffTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject() + R"(,
      {"name": "Shelf", "position": [100, 200], "scale": [2, 2], "children": [
        {"name": "Fish", "position": [10, 10], "components": [{"type": "Payoff", "Target": "Penguin",
          "Burst": "Penguin/Hearts", "seconds": 0.5, "endScale": 0.5}]},
        {"name": "Slider", "position": [-20, 0], "components": [{"type": "Payoff", "Actor": "Stand-in",
          "Target": "Penguin", "shake": true, "seconds": 0.3}]}]},
      {"name": "Trap", "components": [{"type": "GameOverManager"}]},
      {"name": "Win", "position": [300, 0], "components": [{"type": "Payoff", "Target": "Penguin",
        "ending": "clear"}]},
      {"name": "Loss", "position": [-300, 0], "components": [{"type": "Payoff", "Target": "Penguin",
        "ending": "gameover"}]},
      {"name": "Stand-in", "active": false},
      {"name": "Penguin", "position": [-200, -250], "children": [{"name": "Hearts", "active": false}]})");
    Frames(1);
  }
  pomrit::Payoff& Of(const std::string& path) const { return *Obj(path).GetComponent<pomrit::Payoff>(); }
};

TEST_F(PayoffTest, TheActorLandsOnItsTargetAndTheBurstPopsThere) {
  Of("Shelf/Fish").Play();
  Frames(1);
  Seconds(0.45);
  EXPECT_FALSE(Obj("Penguin/Hearts").activeSelf());
  Seconds(0.05);
  // Landed in its own parent's units: the shelf is scaled, the penguin is not.
  const engine::Vec3 landed = Obj("Shelf/Fish").position();
  EXPECT_NEAR(landed.x, -200, 1e-3);
  EXPECT_NEAR(landed.y, -250, 1e-3);
  EXPECT_NEAR(Obj("Shelf/Fish").localScale().x, 0.5f, 1e-4);
  EXPECT_TRUE(Obj("Penguin/Hearts").activeSelf());
  Seconds(0.4);
  EXPECT_NEAR(Obj("Penguin/Hearts").localScale().x, 1, 1e-4);
  EXPECT_NEAR(Obj("Penguin").localPosition().y, -250, 1e-3);  // the bounce settles where it began

  Of("Shelf/Fish").Play();  // once only
  Seconds(0.6);
  EXPECT_NEAR(Obj("Shelf/Fish").position().x, -200, 1e-3);
}

TEST_F(PayoffTest, AStandInTakesThePlaceOfAnObjectThatIsStillMoving) {
  const engine::Vec3 from = Obj("Shelf/Slider").position();
  Of("Shelf/Slider").Play();
  EXPECT_FALSE(Obj("Shelf/Slider").activeSelf());
  EXPECT_TRUE(Obj("Stand-in").activeSelf());
  EXPECT_NEAR(Obj("Stand-in").position().x, from.x, 1e-3);
  Frames(1);
  Seconds(0.3);
  EXPECT_NEAR(Obj("Stand-in").position().x, -200, 1e-3);
  Seconds(0.1);
  EXPECT_GT(std::abs(Obj("Penguin").localEulerAngles().z), 1);  // shaking, inside a game over's 0.6 s
  Seconds(0.25);
  EXPECT_NEAR(Obj("Penguin").localEulerAngles().z, 0, 1e-3);
}

TEST_F(PayoffTest, ADelayedOneWaitsWithTheHandOverToo) {
  Of("Shelf/Slider").delay = 1.2f;  // a clear that comes after its own lift
  Of("Shelf/Slider").Play();
  Of("Shelf/Slider").Play();
  Seconds(1.15);
  EXPECT_TRUE(Obj("Shelf/Slider").activeSelf());
  EXPECT_FALSE(Obj("Stand-in").activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(Obj("Shelf/Slider").activeSelf());
  Seconds(0.3);
  EXPECT_NEAR(Obj("Stand-in").position().x, -200, 1e-3);
}

// Whichever ending began first stands: the other ending's payoff, played in the wait before the first
// one's panel, stays still; the first ending's own payoff still plays.
TEST_F(PayoffTest, OnlyTheEndingThatBeganFirstPaysOff) {
  struct Order {
    const char* first;  // "clear" or "gameover"
    const char* stays;  // the payoff of the other ending
    const char* plays;
  };
  for (const Order& o : {Order{"clear", "Loss", "Win"}, Order{"gameover", "Win", "Loss"}}) {
    SCOPED_TRACE(std::string(o.first) + " first");
    eng->LoadScene("S");  // a fresh stage for each order, started
    Frames(2);
    if (std::string(o.first) == "clear") {
      CallGm("GameClear");
    } else {
      Call("Trap", "GameOverManager", "GameOver");
    }
    const engine::Vec3 from = Obj(o.stays).position();
    Of(o.stays).Play();
    Of(o.plays).Play();
    Seconds(0.6);
    EXPECT_NEAR(Obj(o.stays).position().x, from.x, 1e-3);
    EXPECT_NEAR(Obj(o.plays).position().x, -200, 1e-3);
  }
}

TEST_F(PayoffTest, LeavingMidWayTouchesNothing) {
  Of("Shelf/Fish").Play();
  Seconds(0.2);
  eng->LoadScene("S");
  Frames(1);
  Seconds(1);
  EXPECT_FALSE(Obj("Penguin/Hearts").activeSelf());
  EXPECT_NEAR(Obj("Shelf/Fish").localPosition().x, 10, 1e-4);
}

}  // namespace
}  // namespace stagetest
