// The reactions that stages two, three and eight keep on the controller, called by their bound names,
// on the headless clock.

#include <gmock/gmock.h>

#include "core/game_over_manager.h"
#include "core/stage_fixture.h"
#include "engine/ui/image.h"
#include "stages/stage2.h"
#include "stages/stage8.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Searching backwards from position 0 can match nowhere but at the start, so this is a starts-with
// test and each match adds 1. A prefix is enough because the sound lines end in a number, as in
// "GameManager MISSSE 0.310".
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

// The mortar (Usu) and the crab (Kani) each have their own game over but share the one panel,
// Over. The monkey (Saru) carries the payoff, whose burst is Yum, so the tests can watch panel,
// payoff and burst separately.
class StageEightTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject(
             R"("Stage8AnimeSaru": "Saru", "Stage8AnimeAzi": "Azi", "Stage8AnimeAziAtari": "AziAtari",
                              "Stage8AnimeHachi": "Hachi", "Stage8AnimeUsu": "Usu", "Stage8AnimeKani": "Kani",
                              "Stage8AnimePenguin": "Penguin", "CanvasClear": "Clear")") +
         R"(,
      {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "Over", "components": [{"type": "Panel"}]},
      {"name": "Saru", "components": [{"type": "Payoff", "endScale": 1.2, "seconds": 0.3, "Burst": "Yum"}]},
      {"name": "Azi", "position": [0, 100]}, {"name": "AziAtari"}, {"name": "Hachi"},
      {"name": "Kani", "position": [300, -300], "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
      {"name": "Usu", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
      {"name": "Yum", "active": false},
      {"name": "Penguin", "components": [{"type": "Image"}]})");
    // The first frame starts the scene. What it records is then thrown away, so the tests can
    // compare whole event lists.
    Frames(1);
    events.clear();
  }
};

// Four calls give two sounds: those made at 2 s fall inside the first hop and add none. The empty
// pref list shows that no clear was saved.
TEST_F(StageEightTest, AskingForTheFishBeforeItFallsOnlyHopsThePenguin) {
  CallGm("Stage8Azi");
  Seconds(2);
  CallGm("Stage8Azi");  // still hopping: held off
  CallGm("Stage8Saru");
  Seconds(2.3);
  CallGm("Stage8Saru");  // 4.3 s on: free again
  Seconds(0.5);
  EXPECT_THAT(Lines("log"), ElementsAre("False", "False"));
  EXPECT_EQ(Count(Lines("sound"), "GameManager GETSE"), 2);
  EXPECT_THAT(Lines("pref"), ElementsAre());
}

// The two checks at 9.3 s and 9.45 s bracket the moment of the drop: the flag turns true and
// AziAtari disappears between them.
TEST_F(StageEightTest, TheBeeDropsTheFishAfterNineSecondsAndThenTheFishClears) {
  CallGm("Stage8Hachi");
  Seconds(9.3);
  EXPECT_FALSE(Gm().Part<pomrit::Stage8Part>().GetSaru());
  EXPECT_TRUE(Obj("AziAtari").activeSelf());
  Seconds(0.15);
  EXPECT_TRUE(Gm().Part<pomrit::Stage8Part>().GetSaru());
  EXPECT_FALSE(Obj("AziAtari").activeSelf());
  // Now 11.55 s after the call. The fish was placed at y 100, so -200 means it has come down 300.
  Seconds(2.1);
  EXPECT_FLOAT_EQ(Obj("Azi").localPosition().y, -200);
  EXPECT_FLOAT_EQ(Obj("Saru").localEulerAngles().z, -40);
  // Forgets the bee's events, so the lists below hold just what the next two calls cause: one log
  // line and one saved clear between them.
  events.clear();
  CallGm("Stage8Saru");
  CallGm("Stage8Azi");
  Seconds(0.1);
  EXPECT_THAT(Lines("log"), ElementsAre("True"));
  EXPECT_THAT(Lines("pref"), ElementsAre("CLEAR 4"));
}

// Each ending is called twice in a row, and the second call must add no log line and no sound.
TEST_F(StageEightTest, TheMortarEndsTheStageOnceAndTheCrabRunsOnce) {
  const double start = eng->time().time();
  Call("Usu", "GameOverManager", "GameOverStage8Usu");
  Call("Usu", "GameOverManager", "GameOverStage8Usu");
  // The panel has to open between 1.28 s and 1.38 s after the call.
  Seconds(1.28);
  EXPECT_FALSE(Obj("Over").activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(Obj("Over").activeSelf());
  // The log line is stamped one frame after the call: the ending begins on the next frame, not
  // inside the call.
  EXPECT_NEAR(TimeOf("log Usu"), start + 1.0 / 60, 1e-6);
  EXPECT_FLOAT_EQ(Obj("Usu").localPosition().y, 480);

  Call("Kani", "GameOverManager", "GameOverStage8Kani");
  Call("Kani", "GameOverManager", "GameOverStage8Kani");
  // The crab starts at x 300, so by now it has run 835 to the left. The two failure sounds counted
  // below are one for each ending.
  Seconds(3.4);
  EXPECT_FLOAT_EQ(Obj("Kani").localPosition().x, -535);
  EXPECT_THAT(Lines("log"), ElementsAre("Usu", "Kani"));
  EXPECT_EQ(Count(Lines("sound"), "GameManager MISSSE"), 2);
}

// The payoff must start between 0.65 s and 0.75 s. Its growth lasts 0.3 s, so by 1.05 s it has
// reached 1.2 and the burst is out.
TEST_F(StageEightTest, TheMonkeysPayoffPlaysAsAGameOverBegins) {
  Call("Usu", "GameOverManager", "GameOverStage8Usu");
  Seconds(0.65);
  EXPECT_EQ(Obj("Saru").localScale(), (engine::Vec3{1, 1, 1}));
  Seconds(0.1);
  EXPECT_GT(Obj("Saru").localScale().x, 1);  // with the failure sound, 0.6 s before the panel
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager DAGEKISE 0.400", "GameManager MISSSE 0.310"));
  EXPECT_FALSE(Obj("Yum").activeSelf());
  Seconds(0.3);
  EXPECT_TRUE(Obj("Yum").activeSelf());
  EXPECT_FLOAT_EQ(Obj("Saru").localScale().x, 1.2f);
  // The crab's game over comes to the same payoff, already played.
  Obj("Saru").SetLocalScale({1, 1, 1});
  // The scale was put back to 1 by hand, so a second payoff would show as a change. The second
  // failure sound proves that this game over did run, and that the payoff was not missing merely
  // because nothing happened.
  Call("Kani", "GameOverManager", "GameOverStage8Kani");
  Seconds(4);
  EXPECT_EQ(Obj("Saru").localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(Count(Lines("sound"), "GameManager MISSSE"), 2);
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// The penguin starts inactive, so a test that finds it active knows the call brought it out.
class StageTwoTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject(R"("Stage2ImagePeguin": "Penguin", "CanvasClear": "Clear")") + R"(,
      {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "Penguin", "active": false, "components": [{"type": "Image"}]})");
    Frames(1);
    events.clear();
  }
  float Alpha() const { return Obj("Penguin").GetComponent<engine::Image>()->color.a; }
};

// The visit is timed from the first call: the second comes at 1.5 s, the fade is read at 3.5 s and
// the end at 4.1 s.
TEST_F(StageTwoTest, WithoutTheFishThePenguinHopsFadesAndMayBeCalledAgainAfterFourSeconds) {
  CallGm("Stage2Clear");
  Seconds(1.5);
  CallGm("Stage2Clear");  // held off: the first visit goes on undisturbed
  Seconds(2.0);
  // Halfway through a one-second out-quad fade, (1 - 0.5)^2 = 0.25 of the alpha is left, which is
  // inside the tolerance.
  EXPECT_NEAR(Alpha(), 0.27f, 0.05f);  // half a second into the fade-out (out-quad); a restart would show 1
  EXPECT_TRUE(Gm().Part<pomrit::Stage2Part>().penguinOut);
  // A visit restarted by the call at 1.5 s would still be going on here, so the cleared flag also
  // shows that call was ignored.
  Seconds(0.6);
  EXPECT_FALSE(Gm().Part<pomrit::Stage2Part>().penguinOut);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Obj("Penguin").localPosition().x, 290);
  EXPECT_FLOAT_EQ(Obj("Penguin").localPosition().y, -50);
  EXPECT_THAT(Lines("pref"), ElementsAre());
}

TEST_F(StageTwoTest, WithTheFishThePenguinRisesOnTheRightAndTheStageClearsAfterASecond) {
  // This flag alone chooses the clearing path; the scene is the same as in the test above.
  Gm().Part<pomrit::Stage2Part>().baketu_azi = true;
  CallGm("Stage2Clear");
  Frames(1);
  EXPECT_TRUE(Obj("Penguin").activeSelf());
  EXPECT_FLOAT_EQ(Obj("Penguin").localPosition().x, 290);
  // The clear is saved between about 0.97 s and 1.07 s after the call, counting the single frame
  // above.
  Seconds(0.95);
  EXPECT_THAT(Lines("pref"), ElementsAre());
  Seconds(0.1);
  EXPECT_THAT(Lines("pref"), ElementsAre("CLEAR 4"));
  // Called again after the clear: the penguin must stay at its final height and no second sound
  // may play.
  CallGm("Stage2Clear");
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Obj("Penguin").localPosition().y, 145);
  EXPECT_EQ(Count(Lines("sound"), "GameManager GETSE"), 1);
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// Uses the base fixture with its own small scene. The state is read twice, about 2 s and 4.1 s
// after the call, on either side of the second sound at 3 s.
TEST_F(StageTest, StageThreesCatchRunsOnItsTimeline) {
  Boot(GameManagerObject(
           R"("Stage3AnimeTurizao": "Rod", "Stage3ImageAzi": "Azi", "Stage3ImageIkeHerf": "Herf")") +
       R"(,
    {"name": "Rod", "active": false, "position": [0, 150], "components": [{"type": "Image"}]},
    {"name": "Azi", "position": [0, -200]}, {"name": "Herf"})");
  Frames(1);
  events.clear();
  const double start = eng->time().time() + 1.0 / 60;  // the timeline starts with the next frame
  CallGm("Stage3Clear");
  Frames(1);
  EXPECT_TRUE(Obj("Rod").activeSelf());
  Seconds(2.0);
  EXPECT_FLOAT_EQ(Obj("Rod").GetComponent<engine::Image>()->color.a, 1);
  // The rod has come down 200 from its start at y 150.
  EXPECT_FLOAT_EQ(Obj("Rod").localPosition().y, -50);
  EXPECT_TRUE(Obj("Herf").activeSelf());
  Seconds(2.1);
  EXPECT_FLOAT_EQ(Obj("Rod").localPosition().y, 200);
  // The fish has been lifted 130 from y -200, while the rod ends above where it began.
  EXPECT_FLOAT_EQ(Obj("Azi").localPosition().y, -70);
  EXPECT_FALSE(Obj("Herf").activeSelf());
  // The sounds are asked for at 1 s and 3 s and start at the next fixed step.
  EXPECT_NEAR(TimeOf("sound GameManager STAGE3SAOSE"), start + 1, 0.04);
  // The margin of 0.04 s is a little over two frames of 1/60 s, which leaves room for the wait
  // until the fixed step.
  EXPECT_NEAR(TimeOf("sound GameManager STAGE3AZISE"), start + 3, 0.04);
  EXPECT_THAT(Lines("pref"), ElementsAre());  // the catch alone does not clear
}

}  // namespace
}  // namespace stagetest
