// Stage seven's lifts and its own game over, on the headless clock.

#include <gmock/gmock.h>

#include "core/stage_fixture.h"
#include "stages/stage7.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Runs stage seven's two lifts and its hit zone against a small scene in which Stage7 and the
// controller refer to objects by name. Each test calls the component or the controller between
// frames, lets the clock run, then reads object states and the recorded sound and pref lines. The
// expected times count from start, which SetUp takes after the first frame.
class StageSevenTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject(R"("CanvasClear": "Clear", "Stage7UIButton": "Hidden")", R"({"type": "AdmobIn"})") +
         R"(,
      {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "Over", "components": [{"type": "Panel"}]},
      {"name": "Hidden", "active": false},
      {"name": "Lid", "position": [0, -100]},
      {"name": "Atari"},
      {"name": "Stage", "components": [{"type": "Stage7", "UpObject": "Lid", "AtariH": "Atari",
                                        "OverCanvas": "Over"}]})");
    Frames(1);
    // Drops what start-up recorded, so that the tests can expect exact lists.
    events.clear();
    start = eng->time().time() + 1.0 / 60;  // a call between frames starts with the next frame
  }
  pomrit::Stage7& Stage() const { return *Obj("Stage").GetComponent<pomrit::Stage7>(); }
  double start = 0;
};

// The calls come at 0 and 0.5 s. Each raises the lid by 150, so -100 ends at 200.
TEST_F(StageSevenTest, OverUpTwiceLiftsTwiceButLosesOnce) {
  EXPECT_FALSE(Obj("Over").activeSelf());
  Stage().OverUp();
  Seconds(0.5);
  Stage().OverUp();
  Seconds(1.0);
  EXPECT_NEAR(Obj("Lid").localPosition().y, 200, 1e-3);
  Seconds(0.25);  // 1.75 s: the game over began at 1.2, its panel waits until 1.8
  EXPECT_FALSE(Obj("Over").activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(Obj("Over").activeSelf());
  EXPECT_NEAR(TimeOf("pref INTER 2"), start + 1.8, 1e-6);
  // Runs to 3.85 s. A second loss, due 1.8 s after the second call, would show by 2.3 s.
  Seconds(2);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager BUTTONSE 0.330", "GameManager BUTTONSE 0.330",
                                          "GameManager MISSSE 0.310", "GameManager GAMEOVERSE 0.320"));
  EXPECT_THAT(Lines("pref"), ElementsAre("INTER 2"));
  EXPECT_FALSE(Obj("Clear").activeSelf());
}

TEST_F(StageSevenTest, ClearUpClearsAfterTheLiftAndALaterOverUpCannotLoseTheWonStage) {
  Stage().ClearUp();
  Seconds(1.15);
  EXPECT_THAT(Lines("pref"), ElementsAre());
  Seconds(0.1);
  EXPECT_THAT(Lines("pref"), ElementsAre("CLEAR 4"));
  EXPECT_NEAR(TimeOf("pref CLEAR"), start + 1.2, 1e-6);
  // The two lifts are not locked against each other, but the stage is already won.
  Stage().OverUp();
  // Long enough for a loss to show: called at 1.25 s, its panel would be due at 3.05 s, and this
  // runs to 3.25 s.
  Seconds(2);
  EXPECT_TRUE(Obj("Clear").activeSelf());
  EXPECT_FALSE(Obj("Over").activeSelf());
  EXPECT_THAT(Lines("pref"), ElementsAre("CLEAR 4", "INTER 1"));
}

TEST_F(StageSevenTest, TheButtonItemShowsTheButtonAndTheHitZoneHides) {
  CallGm("Stage7UIbutton");
  Stage().PushAtari();
  Seconds(0.5);
  EXPECT_TRUE(Obj("Hidden").activeSelf());
  EXPECT_FALSE(Obj("Atari").activeSelf());
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300"));
  EXPECT_THAT(Lines("pref"), ElementsAre());
}

}  // namespace
}  // namespace stagetest
