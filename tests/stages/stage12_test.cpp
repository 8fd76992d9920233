// The slot machine's reels on the frame clock: when they flip, what a stop reads, and a restarted reel.

#include "stages/stage12.h"

#include <gmock/gmock.h>

#include <vector>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class StageTwelveTest : public StageTest {
 public:
  void SetUp() override {
    std::string reels;
    for (const char* k : {"1", "2", "3"}) {
      reels += std::string(R"(, {"name": "BoxAzi)") + k + R"("}, {"name": "BoxImo)" + k + R"("})";
    }
    Boot(GameManagerObject() + R"(, {"name": "Stage", "components": [{"type": "Stage12",
           "BoxAzi1": "BoxAzi1", "BoxImo1": "BoxImo1", "BoxAzi2": "BoxAzi2", "BoxImo2": "BoxImo2",
           "BoxAzi3": "BoxAzi3", "BoxImo3": "BoxImo3", "BUTTONSE": "GETSE"}, {"type": "AudioSource"}]})" +
         reels);
    stage = Obj("Stage").GetComponent<pomrit::Stage12>();
  }
  // Which symbol reel 1 shows: 'A' the fish, 'I' the potato.
  char Shows(int reel) const {
    const std::string k = std::to_string(reel);
    const bool fish = Obj("BoxAzi" + k).activeSelf();
    const bool potato = Obj("BoxImo" + k).activeSelf();
    EXPECT_NE(fish, potato) << "reel " << reel << " shows exactly one symbol";
    return fish ? 'A' : 'I';
  }
  // Runs until the machine has counted `frame` frames.
  void ToFrame(int frame) {
    while (stage->frames < frame) Frames(1);
  }
  pomrit::Stage12* stage = nullptr;
};

TEST_F(StageTwelveTest, TheFifthFrameKeepsTheFishAndTheTenthShowsThePotato) {
  ToFrame(1);
  EXPECT_EQ(Shows(1), 'A');
  ToFrame(4);
  EXPECT_FALSE(stage->slot1);
  ToFrame(5);
  EXPECT_EQ(Shows(1), 'A');
  EXPECT_TRUE(stage->slot1);
  ToFrame(9);
  EXPECT_EQ(Shows(1), 'A');
  ToFrame(10);
  EXPECT_EQ(Shows(1), 'I');
  EXPECT_FALSE(stage->slot1);
  ToFrame(15);
  // From the first flip on, the symbol state is what the reel shows, and running reels agree.
  for (int reel = 1; reel <= 3; ++reel) EXPECT_EQ(Shows(reel), 'A');
  EXPECT_TRUE(stage->slot1 && stage->slot2 && stage->slot3);
}

TEST_F(StageTwelveTest, AStoppedReelStandsAndARestartedOneFlipsOnFromItsSymbol) {
  ToFrame(12);  // every reel on the potato
  stage->StopSlot1();
  ToFrame(15);
  EXPECT_EQ(Shows(1), 'I');
  EXPECT_EQ(Shows(2), 'A');
  stage->StopSlot1();  // running again, silently
  ToFrame(20);
  // Reel 1 flipped to the fish while the others went to the potato: out of step from now on.
  EXPECT_EQ(Shows(1), 'A');
  EXPECT_EQ(Shows(2), 'I');
  EXPECT_TRUE(stage->slot1);
  EXPECT_FALSE(stage->slot2);
  Frames(1);
  EXPECT_THAT(Lines("sound"), ::testing::ElementsAre("Stage GETSE 0.300"));
  EXPECT_THAT(Lines("log"), ::testing::ElementsAre("False"));
}

TEST_F(StageTwelveTest, AReelStoppedBeforeItsFirstFlipCountsAsTheFishItShows) {
  ToFrame(2);
  stage->StopSlot1();
  EXPECT_EQ(Shows(1), 'A');
  ToFrame(16);  // the running reels on the fish again
  stage->StopSlot2();
  stage->StopSlot3();
  EXPECT_THAT(Lines("log"), ::testing::ElementsAre("True", "True", "True"));
  EXPECT_TRUE(stage->slot1);
}

// A running reel's symbol slides down its window over the five frames it shows, each one from the
// top again, so it can be followed; a stopped reel's rests on the line.
TEST_F(StageTwelveTest, ARunningSymbolSlidesThroughItsWindowAndAStoppedOneRests) {
  ToFrame(10);
  std::vector<float> ys;
  for (int f = 10; f < 15; ++f) {
    ToFrame(f);
    ys.push_back(Obj("BoxImo1").localPosition().y);
  }
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_LT(ys[i], ys[i - 1]) << "frame " << 10 + i;
  EXPECT_GT(ys.front(), 0);
  EXPECT_LT(ys.back(), 0);
  ToFrame(15);
  EXPECT_GT(Obj("BoxAzi1").localPosition().y, ys.back()) << "the next symbol comes in at the top";
  stage->StopSlot1();
  Frames(1);
  EXPECT_EQ(Obj("BoxAzi1").localPosition().y, 0);
  EXPECT_EQ(Obj("BoxImo1").localPosition().y, 0);
  Frames(3);
  EXPECT_EQ(Obj("BoxAzi1").localPosition().y, 0) << "and stays there";
  EXPECT_NE(Obj("BoxAzi2").localPosition().y, Obj("BoxAzi1").localPosition().y) << "the others run on";
}

}  // namespace
}  // namespace stagetest
