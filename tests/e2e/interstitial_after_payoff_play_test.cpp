// Endings played with the interstitial due: the full-screen advert comes up with the panel, so every
// payoff of the ending must have come to rest by then, or it would play on under the advert (in the
// window the game stands still under it and the gag would finish behind the panel once it is closed).

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::PickUp;
using e2e::Play;

TEST(InterstitialAfterPayoff, EveryPayoffHasComeToRestWhenTheAdvertComesUp) {
  struct Ending {
    std::string name;
    int interBefore;                   // "INTER" one ending short of the interstitial
    std::string play;                  // the stage played up to its ending
    std::vector<std::string> watched;  // the payoff's actor, target and burst
  };
  const std::vector<Ending> endings = {
      {"stage 2 clear", 5,
       "goto GameScene2\n" + PickUp("ItemImobaketu") +
           "drag icon:ItemImobaketu tag:Stage2Azi\ntap button:GameManager.Stage2Clear\n",
       {"Canvas/Eater", "Canvas/BucketAzi", "Canvas/Yum", "field:GameManager.Stage2ImagePeguin"}},
      {"stage 2 game over", 4, "goto GameScene2\ntap button:GameOverManager.GameOverStage2\n",
       {"Canvas/Served", "Canvas/PenguinStage/Penguin/Mouth/Angry"}},
      {"stage 12 game over", 4,
       "goto GameScene12\nframes 9\ntap Canvas/Machine/Stop1\ntap Canvas/Machine/Stop2\n"
       "tap Canvas/Machine/Stop3\n",
       {"Canvas/Penguin", "Canvas/Penguin/Ouch"}},
      {"stage 12 clear", 5,
       "goto GameScene12\nframes 12\ntap Canvas/Machine/Stop1\ntap Canvas/Machine/Stop2\n"
       "tap Canvas/Machine/Stop3\ntap Canvas/Machine/Stop1\nframes 2\ntap Canvas/Machine/Stop1\n",
       {"Canvas/Penguin", "Canvas/Penguin/Yum"}},
      {"stage 14 game over", 4, "goto GameScene14\nwait 1\ntap Canvas/Field/Hop2/Kage\n",
       {"Canvas/FlyingImo2", "Canvas/Penguin", "Canvas/Wrong"}},
      {"stage 14 clear", 5, "goto GameScene14\nwait 2.5\ntap Canvas/Field/Hop1/Kage\n",
       {"Canvas/FlyingAzi", "Canvas/Penguin", "Canvas/Found"}},
      {"stage 16 game over", 4,
       "goto GameScene16\nwait 0.1\ntap button:Stage16.PushButton1_1\ntap button:Stage16.PushButtonFine\n"
       "tap button:Stage16.PushButtonVeryFine\nwait 0.8\n" + PickUp("Hone") + "drag icon:Hone tag:SCP914\n",
       {"Penguin", "Crash", "Cough"}},
      {"stage 16 clear", 5,
       "goto GameScene16\nwait 0.1\ntap button:Stage16.PushButton1_1\nwait 0.3\n" + PickUp("Hone") +
           "drag icon:Hone tag:SCP914\nwait 7.6\ntap Azi\n",
       {"Penguin", "Hearts"}},
  };
  for (const Ending& ending : endings) {
    const auto run = Play("set-pref INTER " + std::to_string(ending.interBefore) + "\n" + ending.play +
                          e2e::WatchUnderInterstitial(ending.watched));
    ASSERT_TRUE(run.Has("ad show interstitial")) << ending.name << "\n" << run.Text();
    const auto states = e2e::StatesAroundInterstitial(run, ending.watched);
    for (std::size_t i = 0; i < states.size(); ++i) {
      EXPECT_FALSE(states[i].first.empty()) << ending.name << ": " << ending.watched[i] << "\n" << run.Text();
      EXPECT_EQ(states[i].first, states[i].second) << ending.name << ": " << ending.watched[i];
    }
  }
}

// Stage two's losing penguin rises and fades in over 2 s from the press while its panel (and the advert)
// come at 1.6 s: the rise is kept, since by then it has all but ended, and the advert covers no more than
// its last few percent.
TEST(InterstitialAfterPayoff, StageTwosLosingPenguinHasAllButRisenWhenTheAdvertComesUp) {
  const std::vector<std::string> watched = {"Canvas/PenguinStage/Penguin"};
  const auto run = Play("set-pref INTER 4\ngoto GameScene2\ntap button:GameOverManager.GameOverStage2\n" +
                        e2e::WatchUnderInterstitial(watched));
  const auto states = e2e::StatesAroundInterstitial(run, watched);
  ASSERT_FALSE(states[0].first.empty()) << run.Text();
  const auto alphaOf = [](const std::string& state) { return std::stod(state.substr(state.find("alpha=") + 6)); };
  EXPECT_GE(alphaOf(states[0].first), 0.95) << states[0].first;
  EXPECT_DOUBLE_EQ(alphaOf(states[0].second), 1.0) << states[0].second;
}

}  // namespace
