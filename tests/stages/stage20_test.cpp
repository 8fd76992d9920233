// The can of fish on the headless clock: landings two seconds after each tap, the penguin's growth on
// every tenth in single-precision steps, the flag at the 201st, the white fade at the 202nd and the
// one scene change 2.5 s later however many fish land meanwhile, and leaving mid-flight.

#include "stages/stage20.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/stage_fixture.h"
#include "engine/ui/image.h"

namespace stagetest {
namespace {

constexpr const char* kNoClearScene = "log no scene 'ClearScene'";

class Stage20Test : public StageTest {
 public:
  void SetUp() override {
    extraClips = {{"GetSE", 0.12}};
    Boot(R"({"name": "Back", "position": [360, 0], "children": [{"name": "Penguin", "scale": [0.5, 0.5]}]},
      {"name": "Kan", "scale": [0.6, 0.6]},
      {"name": "White", "components": [{"type": "Image", "color": "#FF000080"}]},
      {"name": "Can", "components": [{"type": "Stage20", "Kan": "Kan", "Penguin": "Back/Penguin", "Azi": "Fish",
        "ImageBack": "Back", "Panel": "White", "GetSE": "GetSE"}, {"type": "AudioSource"}]})",
         R"({"name": "Fish"})");
    Frames(1);
    events.clear();
  }
  pomrit::Stage20& Can() const { return *Obj("Can").GetComponent<pomrit::Stage20>(); }
  void Tap(int times = 1) {
    for (int i = 0; i < times; ++i) Call("Can", "Stage20", "TapKan");
  }
  float PenguinScale() const { return Obj("Back/Penguin").localScale().x; }
  float WhiteAlpha() const { return Obj("White").GetComponent<engine::Image>()->color.a; }
  std::size_t FishInFlight() const { return Obj("Back").children().size() - 1; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& e : events) n += e.line.rfind(line, 0) == 0;
    return n;
  }
};

TEST_F(Stage20Test, EachTapThrowsAFishThatLandsTwoSecondsLater) {
  EXPECT_FALSE(Obj("White").activeSelf());
  Tap(2);
  EXPECT_EQ(FishInFlight(), 2u);
  EXPECT_EQ(Count("sound Can GetSE"), 2);
  Frames(1);
  Seconds(0.5);
  // Both leave the can's mouth for the penguin, each on an arc of its own.
  const auto& fish = Obj("Back").children();
  EXPECT_NE(fish[1]->localPosition().x, fish[2]->localPosition().x);
  Seconds(1.45);
  EXPECT_EQ(FishInFlight(), 2u);
  EXPECT_EQ(Can().Pen_Score, 0);
  Seconds(0.05);
  EXPECT_EQ(Can().Pen_Score, 2);
  Frames(1);
  EXPECT_EQ(FishInFlight(), 0u);
}

TEST_F(Stage20Test, TheCanSquashesAndSpringsBack) {
  Tap();
  Frames(1);
  Seconds(0.1);
  EXPECT_EQ(Obj("Kan").localScale(), (engine::Vec3{0.6f, 0.5f, 1}));
  Seconds(0.1);
  EXPECT_EQ(Obj("Kan").localScale(), (engine::Vec3{0.6f, 0.6f, 1}));
}

TEST_F(Stage20Test, ThePenguinGrowsOnEveryTenthLandingUpToTheSumOfTwentySteps) {
  Tap(9);
  Seconds(2.2);
  EXPECT_EQ(PenguinScale(), 0.5f);  // nine fish: not yet
  Tap();
  Seconds(2.2);
  EXPECT_EQ(PenguinScale(), 0.6f);
  EXPECT_THAT(Lines("log"), ::testing::ElementsAre("10"));
  Tap(190);
  Seconds(2.2);
  // Twenty single-precision additions of 0.1, not a neat 2.5.
  float expected = 0.5f;
  for (int i = 0; i < 20; ++i) expected += 0.1f;
  EXPECT_EQ(expected, 2.4999998f);
  EXPECT_EQ(Can().PenX, expected);
  EXPECT_EQ(PenguinScale(), expected);
  EXPECT_EQ(Lines("log").size(), 20u);
  EXPECT_EQ(Lines("log").back(), "200");
  EXPECT_FALSE(Can().ClearFlag);
  // The 201st raises the flag and shows nothing; the 202nd starts the white.
  Tap();
  Seconds(2.2);
  EXPECT_TRUE(Can().ClearFlag);
  EXPECT_FALSE(Obj("White").activeSelf());
  EXPECT_EQ(PenguinScale(), expected);
  Tap();
  Frames(1);
  Seconds(2);
  EXPECT_TRUE(Obj("White").activeSelf());
  EXPECT_EQ(WhiteAlpha(), 0);
  EXPECT_EQ(Obj("White").GetComponent<engine::Image>()->color.r, 1);
  Seconds(1);
  EXPECT_GT(WhiteAlpha(), 0.4f);
  Seconds(1);
  EXPECT_EQ(WhiteAlpha(), 1);
}

TEST_F(Stage20Test, TheSceneChangesOnceTwoAndAHalfSecondsAfterTheFirstLateLanding) {
  Tap(201);
  Seconds(0.5);
  Tap();  // the 202nd lands 2.5 s from the start
  Seconds(0.5);
  Tap(2);  // two more land after it, while the white is coming
  const double ending = eng->time().unscaledTime() - 0.5 + 2;
  Seconds(2.1);
  EXPECT_GT(WhiteAlpha(), 0.3f);  // just after the later landings: they did not start the white again
  Seconds(3);
  EXPECT_EQ(Count(kNoClearScene), 1) << "the fixture has no clear scene: the request is what shows";
  EXPECT_NEAR(TimeOf(kNoClearScene), ending + 2.5, 0.04);
  EXPECT_EQ(Can().Pen_Score, 204);
  EXPECT_EQ(WhiteAlpha(), 1);
}

TEST_F(Stage20Test, NothingOfTheStageRunsAfterItsEnd) {
  Tap(202);
  Seconds(3);
  Tap(3);  // in flight when the stage ends, 2.5 s after the landings
  Seconds(1);
  Tap(3);
  Seconds(6);
  // Everything still moving was put on its end and every landing still to come dropped.
  EXPECT_EQ(Count(kNoClearScene), 1);
  EXPECT_EQ(Can().Pen_Score, 202);
  for (engine::GameObject* fish : Obj("Back").children()) {
    if (fish->name() == "Fish") {
      EXPECT_EQ(fish->localPosition().y, -21);
    }
  }
}

TEST_F(Stage20Test, LeavingDuringTheWhiteLeavesTheSceneChangeUndone) {
  Tap(202);
  Seconds(3.5);  // the white is half-way
  events.clear();
  eng->LoadScene("S");
  Seconds(3);
  EXPECT_EQ(Count(kNoClearScene), 0);
  EXPECT_FALSE(Obj("White").activeSelf());
}

TEST_F(Stage20Test, LeavingMidFlightTouchesNothing) {
  Tap(12);
  Seconds(1);
  eng->LoadScene("S");
  Seconds(3);
  EXPECT_EQ(Can().Pen_Score, 0);
  EXPECT_EQ(FishInFlight(), 0u);
  EXPECT_EQ(PenguinScale(), 0.5f);
  EXPECT_THAT(Lines("log"), ::testing::ElementsAre());
}

}  // namespace
}  // namespace stagetest
