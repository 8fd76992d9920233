// Stages where both endings can be asked for in one entry, played through the real binary: the first
// ending stands, its panel opens, and nothing of the other ending shows over it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::PickUp;
using e2e::Play;

struct BothEndings {
  const char* name;
  std::string play;   // asks for one ending and then, inside its wait, for the other
  std::string check;  // `expect` lines once both waits are over: what of the other ending must not show
  const char* panel;  // the panel of the ending that stands
  const char* other;  // the other ending's panel
};

const std::string kStage7Button = "goto GameScene7\nwait 0.5\ntap Canvas/Flap\n" + PickUp("ItemButton") +
                                  "drag icon:ItemButton tag:ButtonAtari\n";
const std::string kStage8Items = "goto GameScene8\nwait 0.5\ntap Canvas/World/Saru\n" + PickUp("ItemHachi") +
                                 PickUp("ItemUsu");
// The bee makes the monkey drop the fish, which has fallen 9.4 s later.
const std::string kStage8FishDown = kStage8Items + "drag icon:ItemHachi tag:Saru\nwait 9.6\n";
const std::string kStage9Rain = "goto GameScene9\npress Canvas/Tree 2.2\nwait 3\n";
// Every reel stopped at once, so that all three show the same symbol.
const std::string kStage12Stop = "call Stage12.StopSlot1\ncall Stage12.StopSlot2\ncall Stage12.StopSlot3\n";
const std::string kStage15 = "goto GameScene15\nwait 0.5\n";

const std::vector<BothEndings>& Cases() {
  static const std::vector<BothEndings> cases = {
      {"stage 7: the arm, then the lever", kStage7Button + "tap Canvas/UpButton\nframes 4\ntap Canvas/Lever\nwait 3\n",
       "expect active Canvas/Alarm false\nexpect active Canvas/Dropped false\nexpect active Canvas/Penguin/Joy true\n",
       "CanvasClear", "CanvasGameOver"},
      {"stage 7: the lever, then the arm", kStage7Button + "tap Canvas/Lever\nframes 4\ntap Canvas/UpButton\nwait 3\n",
       "expect active Canvas/Penguin/Joy false\nexpect active Canvas/Prize false\nexpect active Canvas/Alarm true\n",
       "CanvasGameOver", "CanvasClear"},
      {"stage 8: the fish, then the mortar",
       kStage8FishDown + "tap Canvas/World/Azi\nwait 0.2\ndrag icon:ItemUsu tag:Saru\nwait 3\n",
       "expect active Canvas/World/Saru/Angry false\nexpect active Canvas/World/Cheer true\n", "CanvasClear",
       "CanvasGameOver"},
      {"stage 8: the mortar, then the fish",
       kStage8FishDown + "drag icon:ItemUsu tag:Saru\nwait 0.75\ntap Canvas/World/Azi\nwait 3\n",
       "expect active Canvas/World/Cheer false\nexpect active Canvas/World/FreeAzi false\n", "CanvasGameOver",
       "CanvasClear"},
      {"stage 9: the fish, then a raining potato",
       kStage9Rain + "tap FishLayer/AziSpot/ImageAzi\nwait 0.2\ntap FallLayer/Imo\nwait 3\n",
       "expect active Canvas/Penguin/Anger false\n", "CanvasClear", "CanvasGameOver"},
      {"stage 9: a raining potato, then the fish",
       kStage9Rain + "tap FallLayer/Imo\nframes 3\ntap FishLayer/AziSpot/ImageAzi\nwait 3\n",
       "expect active Canvas/Penguin/Anger true\n", "CanvasGameOver", "CanvasClear"},
      {"stage 12: three fish, then three potatoes",
       "goto GameScene12\nframes 6\n" + kStage12Stop + kStage12Stop + "frames 5\n" + kStage12Stop + "wait 2.5\n",
       "print Canvas/Imo\n", "CanvasClear", "CanvasGameOver"},
      {"stage 12: three potatoes, then three fish",
       "goto GameScene12\nframes 11\n" + kStage12Stop + kStage12Stop + "frames 5\n" + kStage12Stop + "wait 2.5\n",
       "print Canvas/Azi\n", "CanvasGameOver", "CanvasClear"},
      {"stage 15: like and subscribe, then dislike",
       kStage15 + "tap button:Stage15.PushGoodButton\ntap button:Stage15.PushChannelButton\nwait 0.5\n"
                  "tap button:Stage15.PushBadButton\nwait 3\n",
       "expect active CanvasHibi/Hibi false\nexpect active Canvas/Video/Zemmo/ImageZemmo3 false\n"
       "expect active Canvas/Anger false\n",
       "CanvasClear", "CanvasGameOver"},
      {"stage 15: dislike, then like and subscribe",
       kStage15 + "tap button:Stage15.PushBadButton\nwait 0.5\ntap button:Stage15.PushGoodButton\n"
                  "tap button:Stage15.PushChannelButton\nwait 3\n",
       "expect active Canvas/Video/Zemmo/ImageZemmo2 false\nexpect active Canvas/Hearts false\n"
       "expect active Canvas/Video/Zemmo/ImageZemmo3 true\n",
       "CanvasGameOver", "CanvasClear"},
  };
  return cases;
}

TEST(BothEndings, TheFirstStandsAndNothingOfTheOtherShows) {
  for (const BothEndings& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto run = Play(c.play + c.check + "print " + c.panel + "\nprint " + c.other + "\n");
    EXPECT_TRUE(run.HasPrefix(std::string("state ") + c.panel + " active=1")) << run.Text();
    EXPECT_TRUE(run.HasPrefix(std::string("state ") + c.other + " active=0")) << run.Text();
    // The slot machine's other prize never grows out of its smoke.
    if (run.HasPrefix("state Canvas/Imo") || run.HasPrefix("state Canvas/Azi")) {
      EXPECT_THAT(run.Text(), ::testing::ContainsRegex("state Canvas/(Imo|Azi) active=1 pos=[^ ]* scale=0.000"));
    }
  }
}

}  // namespace
