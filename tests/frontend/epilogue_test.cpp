// The epilogue film's timetable, on the headless clock of the game's own scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "core/stage_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/gozitudan.h"
#include "frontend/shell_world.h"

namespace {

using shelltest::ShellWorld;

// Half of this, about 0.0083 s, is the tolerance for sound times below, so a sound that comes one
// frame early or late fails.
constexpr double kFrame = 1.0 / 60;

// Each test gets a fresh fixture, and so its own world, clock and event log running on the game's
// real content. Nothing one test plays or stores reaches the next.
class Epilogue : public ::testing::Test {
 protected:
  // LoadScene only queues the load, which happens at the end of a frame, so a frame must run
  // before the active scene can be checked. `start` is taken last because every time in these
  // tests is an offset from it.
  void SetUp() override {
    world.Boot();
    world.engine().LoadScene("GozituDanScene");
    world.Frame();
    ASSERT_EQ(world.engine().activeSceneName(), "GozituDanScene");
    world.Frame();  // the scene starts: its times count from this frame
    start = world.now();
  }
  // `t` is seconds since `start`, not since the previous call.
  void RunTo(double t) { world.RunTo(start, t); }
  engine::GameObject& Obj(const std::string& path) { return world.Obj(path); }
  // Stages count from 1, as in the object names.
  engine::GameObject& Picture(int stage) {
    return Obj("Canvas/StageStrip/ImageStage" + std::to_string(stage));
  }
  // Matches the start of the event text (rfind from position 0) and returns times relative to
  // `start`, in log order.
  std::vector<double> Footsteps() const {
    std::vector<double> times;
    for (const auto& e : world.events())
      if (e.text.rfind("sound Gozitudan AsiOtoSE", 0) == 0) times.push_back(e.time - start);
    return times;
  }

  ShellWorld world{ShellWorld::RealContent{}};
  double start = 0;
};

TEST_F(Epilogue, TheOpeningSlidesTheTitleAndFadesTheRoundPenguinIn) {
  EXPECT_EQ(world.engine().settings().GetInt("PENGUIN"), 2) << "stored at the start, before the film ends";
  auto alpha = [&] { return Obj("Canvas/BasePenguin").GetComponent<engine::Image>()->color.a; };
  // Checks sit 0.02 s either side of a change, slightly more than one frame, so rounding of the
  // frame clock cannot put them on the wrong side.
  RunTo(1.02);
  EXPECT_FLOAT_EQ(Obj("Canvas/TitleTrack/TextGozitudan").localPosition().x, -375);
  RunTo(2.98);
  EXPECT_FLOAT_EQ(Obj("Canvas/TitleTrack/TextGozitudan").localPosition().x, -375) << "it rests until 3 s";
  RunTo(3.98);
  EXPECT_FLOAT_EQ(alpha(), 0);
  RunTo(5.02);
  EXPECT_FLOAT_EQ(Obj("Canvas/TitleTrack/TextGozitudan").localPosition().x, -1125);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FALSE(Obj("Canvas/Penguin").activeSelf());
  RunTo(6.02);
  EXPECT_FALSE(Obj("Canvas/BasePenguin").activeSelf());
  EXPECT_TRUE(Obj("Canvas/Penguin").activeSelf());
}

TEST_F(Epilogue, TwentyStepsASecondApartEachSlimmerAndMirroredInTurnWhileThePicturesPass) {
  // Picture k starts at 5 + k seconds, together with step k. It is halfway, at -450 and three
  // times its size, after 0.5 s, and at -900 and back to normal size after 1 s.
  for (int k = 1; k <= pomrit::Gozitudan::kStagePictures; ++k) {
    const double pass = 5.0 + k;
    RunTo(pass - 0.02);
    EXPECT_FLOAT_EQ(Picture(k).localPosition().x, 0) << "picture " << k << " waits its turn";
    RunTo(pass + 0.02);
    // The step that comes with this pass.
    const engine::Vec3 scale = Obj("Canvas/Penguin").localScale();
    // The sign of x carries the mirroring, so size and sign are checked apart. Step 1 gives 2.925
    // by 1.975; step 20 gives 1.5 by 1.5.
    EXPECT_NEAR(std::abs(scale.x), 3 - 0.075 * k, 1e-4) << "step " << k;
    EXPECT_NEAR(scale.y, 2 - 0.025 * k, 1e-4) << "step " << k;
    EXPECT_EQ(scale.x < 0, k % 2 == 0) << "even steps are mirrored; step " << k;
    RunTo(pass + 0.5);
    EXPECT_FLOAT_EQ(Picture(k).localPosition().x, -450) << "picture " << k;
    EXPECT_FLOAT_EQ(Picture(k).localScale().x, 3) << "picture " << k;
    RunTo(pass + 1.0);
    EXPECT_FLOAT_EQ(Picture(k).localPosition().x, -900) << "picture " << k;
    EXPECT_FLOAT_EQ(Picture(k).localScale().x, 1) << "picture " << k;
  }
  const auto steps = Footsteps();
  // An assert, so that a wrong count stops here. Index 0 is step 1 at 6 s and index 19 is step 20
  // at 25 s.
  ASSERT_EQ(steps.size(), 20u);
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i], 6.0 + static_cast<double>(i), kFrame / 2) << i;
  // The last step leaves it mirrored at about 1.5 on both axes, in single precision.
  const engine::Vec3 last = Obj("Canvas/Penguin").localScale();
  EXPECT_NEAR(last.x, -1.5f, 1e-5);
  EXPECT_NEAR(last.y, 1.5f, 1e-5);
}

TEST_F(Epilogue, TheFinaleBringsTheJumpingPenguinThenTheTextsAndButtons) {
  RunTo(25.98);
  EXPECT_TRUE(Obj("Canvas/Penguin").activeSelf());
  EXPECT_FALSE(Obj("Canvas/JumpPengun").activeSelf());
  RunTo(26.02);
  // The sound is timed from the event log, while the swap of penguins is only bracketed by the
  // checks at 25.98 and 26.02.
  EXPECT_NEAR(world.TimeOf("sound Gozitudan ClearSE") - start, 26, kFrame / 2);
  EXPECT_FALSE(Obj("Canvas/Penguin").activeSelf());
  EXPECT_TRUE(Obj("Canvas/JumpPengun").activeSelf());
  RunTo(26.98);
  EXPECT_FLOAT_EQ(Obj("Canvas/TextDiet").localScale().x, 0);
  RunTo(27.98);
  EXPECT_FLOAT_EQ(Obj("Canvas/ShareButton").localScale().x, 0);
  RunTo(28.28);
  EXPECT_FLOAT_EQ(Obj("Canvas/TextDiet").localScale().x, 1);
  EXPECT_FALSE(Obj("Canvas/BackButton").activeSelf()) << "no way out before 28.3 s";
  RunTo(28.32);
  EXPECT_FLOAT_EQ(Obj("Canvas/ShareButton").localScale().x, 1);
  EXPECT_TRUE(Obj("Canvas/BackButton").activeSelf());
  RunTo(28.62);
  // The bubble and its text are siblings under Canvas, so the bubble's negative x scale does not
  // turn the words round.
  const engine::Vec3 bubble = Obj("Canvas/Hukidasi").localScale();
  EXPECT_FLOAT_EQ(bubble.x, -0.7f) << "the bubble is mirrored";
  EXPECT_FLOAT_EQ(bubble.y, 1);
  EXPECT_FLOAT_EQ(Obj("Canvas/TextHukidasi").localScale().x, 0.7f) << "its text is not";
}

// A stage past the twenty pictures still passes by, on a card of its own with its number, and the
// finale waits for it.
TEST(EpilogueOfALongerList, AStagePastTheTwentyPicturesPassesOnItsOwnCard) {
  // Built by hand rather than with the fixture, whose SetUp boots at once: the extra stage has to
  // be in the list before Boot.
  ShellWorld world{ShellWorld::RealContent{}};
  pomrit::StagesOf(world.engine().registry()).Add();
  world.Boot();
  world.engine().LoadScene("GozituDanScene");
  // One frame to load the scene and one to start it, as in the fixture.
  world.Frames(2);
  ASSERT_EQ(world.engine().activeSceneName(), "GozituDanScene");
  const double start = world.now();
  engine::GameObject& card = world.Obj("Canvas/StageStrip/ImageStage21");
  EXPECT_EQ(card.Find("Number/Label")->GetComponent<engine::Text>()->text, "21");
  EXPECT_EQ(world.Obj("Canvas/StageStrip/ImageStage20/Number/Label").GetComponent<engine::Text>()->text, "20")
      << "the twenty keep their own pictures";
  // Stage 21 passes from 5 + 21 = 26 s, so this is its midpoint, and the finale moves from 26 s to
  // 27 s.
  world.RunTo(start, 26.5);
  EXPECT_FLOAT_EQ(card.localPosition().x, -450);
  EXPECT_FLOAT_EQ(card.localScale().x, 3);
  EXPECT_TRUE(world.Obj("Canvas/Penguin").activeSelf()) << "the finale comes a step later";
  world.RunTo(start, 27.02);
  EXPECT_FLOAT_EQ(card.localPosition().x, -900);
  EXPECT_TRUE(world.Obj("Canvas/JumpPengun").activeSelf());
}

TEST_F(Epilogue, LeavingMidWalkStopsEveryStep) {
  // Steps at 6, 7, 8, 9 and 10 s have sounded, which makes five, and the next is not due until 11
  // s, well after the queued load has happened.
  RunTo(10.3);
  world.engine().LoadScene("TitleScene");
  const size_t stepsSoFar = Footsteps().size();
  EXPECT_EQ(stepsSoFar, 5u);
  // Runs to about 30.3 s, past the remaining steps and the finale at 26 s, so a timer that
  // outlived the scene would show in the log.
  world.Seconds(20);
  EXPECT_EQ(Footsteps().size(), stepsSoFar);
  EXPECT_EQ(world.Count("sound Gozitudan ClearSE"), 0);
  EXPECT_EQ(world.engine().settings().GetInt("PENGUIN"), 2);
}

}  // namespace
