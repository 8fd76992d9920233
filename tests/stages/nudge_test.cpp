// The "look here" wobble on the headless clock: it comes back upright however often it is tapped, its
// words stay up for their time from the latest tap, and a hiding place wobbles now and then by itself.

#include "stages/nudge.h"

#include <gmock/gmock.h>

#include <cmath>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class NudgeTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject() + R"(,
      {"name": "Dream", "components": [{"type": "Nudge", "Target": "Bubble", "Show": "Note",
        "angle": 12, "seconds": 0.5, "showSeconds": 2}]},
      {"name": "Bubble"},
      {"name": "Note", "active": false},
      {"name": "Plant", "components": [{"type": "Nudge", "every": 3, "angle": 7, "seconds": 0.6}]})");
    Frames(1);
  }
  pomrit::Nudge& Of(const std::string& name) const { return *Obj(name).GetComponent<pomrit::Nudge>(); }
  static float Tilt(const engine::GameObject& object) { return std::abs(object.localEulerAngles().z); }
};

TEST_F(NudgeTest, ATapWobblesItsTargetUprightAgainAndShowsTheWordsFromTheLatestTap) {
  Of("Dream").Play();
  Seconds(0.1);
  EXPECT_GT(Tilt(Obj("Bubble")), 1);
  EXPECT_EQ(Tilt(Obj("Dream")), 0);  // the target wobbles, not the control
  EXPECT_TRUE(Obj("Note").activeSelf());
  Seconds(1.5);
  Of("Dream").Play();  // tapped again mid-way: upright first, then a fresh wobble
  Seconds(0.15);
  Of("Dream").Play();
  Seconds(0.6);
  EXPECT_NEAR(Tilt(Obj("Bubble")), 0, 1e-3);
  Seconds(1.1);  // long past two seconds from the first tap: still up for the latest one
  EXPECT_TRUE(Obj("Note").activeSelf());
  Seconds(0.4);
  EXPECT_FALSE(Obj("Note").activeSelf());
}

TEST_F(NudgeTest, AHidingPlaceWobblesByItselfNowAndThen) {
  Seconds(2.8);
  EXPECT_EQ(Tilt(Obj("Plant")), 0);
  Seconds(0.3);
  EXPECT_GT(Tilt(Obj("Plant")), 1);
  Seconds(0.7);
  EXPECT_NEAR(Tilt(Obj("Plant")), 0, 1e-3);
  Of("Plant").Play();  // a tap wobbles it too and starts the wait again
  Seconds(2.8);
  EXPECT_NEAR(Tilt(Obj("Plant")), 0, 1e-3);
  Seconds(0.3);
  EXPECT_GT(Tilt(Obj("Plant")), 1);
}

}  // namespace
}  // namespace stagetest
