// The payoffs of the first stages played through the real binary: each ending shows its own before
// its panel, and the other ending touched in the wait shows none.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::kPanLeft;
using e2e::kPanRight;
using e2e::PickUp;
using e2e::Play;

// Every ending of the first five stages shows its own payoff inside the wait before its panel: the
// burst that closes it is out while the panel is still hidden. A payoff left unbound, or one slow
// enough to be covered by the panel, fails here.
TEST(StagePlay, EachEndingOfTheFirstStagesPaysOffBeforeItsPanel) {
  struct Ending {
    std::string play;   // up to the tap (or call) that ends the stage
    double moment;      // seconds after it: the payoff's landing has begun
    std::string burst;  // what pops up when it lands
    std::string panel;
  };
  const std::string stage2Bell =
      "goto GameScene2\n" + PickUp("ItemImobaketu") +
      "drag icon:ItemImobaketu tag:Stage2Azi\ntap button:GameManager.Stage2Clear\n";
  const std::vector<Ending> endings = {
      {std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Fish\n", 1.2,
       "Canvas/BackImage/Yum", "CanvasClear"},
      {std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Shark\n", 0.5,
       "Canvas/BackImage/Chomp", "CanvasGameOver"},
      // The bell clears the stage a second after it rings; the payoff starts with the clear.
      {stage2Bell, 1 + 1.2, "Canvas/Yum", "CanvasClear"},
      {"goto GameScene2\ntap button:GameOverManager.GameOverStage2\n", 1 + 0.5,
       "Canvas/PenguinStage/Penguin/Mouth/Angry", "CanvasGameOver"},
      {"goto GameScene3\n" + PickUp("ItemTurizao") +
           "drag icon:ItemTurizao tag:Ike\nwait 4.2\ntap Canvas/Fish\n",
       1.2, "Canvas/Penguin/Joy", "CanvasClear"},
      {"goto GameScene3\ntap Canvas/Wani\n", 0.5, "Canvas/Ouch", "CanvasGameOver"},
      {"goto GameScene4\n" + PickUp("ItemKeyTrue") +
           "drag icon:ItemKeyTrue tag:Kinko\nwait 0.6\ntap Canvas/Safe/Fish\n",
       1.2, "Canvas/Penguin/Joy", "CanvasClear"},
      {"goto GameScene4\ntap Canvas/Trap\n", 0.5, "Canvas/Snap", "CanvasGameOver"},
      {std::string("goto GameScene5\n") + kPanRight + "tap Canvas/BackImage/Plant\n" + PickUp("ItemKeyTrue") +
           kPanLeft + "drag icon:ItemKeyTrue tag:Kinko\nwait 0.6\ntap Canvas/BackImage/Safe/Fish\n",
       1.2, "Canvas/BackImage/Penguin/Joy", "CanvasClear"},
      // The alarm is up for most of the wait, not a glimpse before the panel.
      {"goto GameScene5\ntap Canvas/BackImage/RedButton\n", 0.2, "Canvas/BackImage/Alarm", "CanvasGameOver"},
  };
  for (const Ending& ending : endings) {
    const auto run = Play(ending.play + "wait " + std::to_string(ending.moment) + "\nexpect active " +
                          ending.burst + " true\nprint " + ending.panel + "\n");
    EXPECT_TRUE(run.HasPrefix("state " + ending.panel + " active=0")) << ending.burst << "\n" << run.Text();
  }
}
TEST(StagePlay, TheOtherEndingTouchedInTheWaitPlaysNoPayoff) {
  // The fish is eaten; the shark tapped before the clear panel neither loses the stage nor leaps.
  const auto run = Play(std::string("goto GameScene1\n") + kPanRight +
                        "tap Canvas/BackImage/Fish\nwait 0.2\ntap Canvas/BackImage/Shark\nwait 0.8\n"
                        "expect active Canvas/BackImage/Chomp false\nwait 0.6\nprint CanvasClear\n"
                        "print CanvasGameOver\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0")) << run.Text();
}

}  // namespace
