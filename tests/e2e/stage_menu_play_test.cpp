// A stage's menu and pop-ups played through the real binary: the back key and the share button.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;

TEST(StageFour, TheBackKeyClosesThePopUpOnTopAndOpensTheMenuOnlyWhenNoneIs) {
  const auto run = Play(
      "goto GameScene4\nwait 0.5\ncall GameManager.BackKey\nwait 0.3\nprint CanvasMenu\n"
      "call GameManager.BackKey\nwait 0.1\nprint CanvasMenu\n"
      "tap button:GameManager.HintButton\nwait 0.3\ncall GameManager.BackKey\nwait 0.1\n"
      "print CanvasHint\nprint CanvasMenu\n"
      "call GameManager.GameClear\nwait 1.6\ncall GameManager.BackKey\nwait 0.3\nprint CanvasClear\n"
      "print CanvasMenu\n");
  const auto states = [&](const std::string& panel) {
    std::vector<std::string> shown;
    for (const std::string& e : run.Events()) {
      if (e.rfind("state " + panel + " ", 0) == 0) shown.push_back(e.substr(e.find("active="), 8));
    }
    return shown;
  };
  // Opened, closed, left closed by the hint's key, not opened under the clear panel.
  EXPECT_THAT(states("CanvasMenu"), ::testing::ElementsAre("active=1", "active=0", "active=0", "active=0"));
  EXPECT_THAT(states("CanvasHint"), ::testing::ElementsAre("active=0"));
  EXPECT_THAT(states("CanvasClear"), ::testing::ElementsAre("active=1"));
}
TEST(StageFour, ShareHandsOverTheMessageAndLinkWithoutASound) {
  const auto run = Play(
      "goto GameScene4\ntap button:GameManager.MenuButton\nwait 0.5\ntap CanvasMenu/ImageMenu/Share\n"
      "wait 0.5\n");
  EXPECT_TRUE(run.HasPrefix("share アプリ『ポムリット -脱出ゲーム-』 https://")) << run.Text();
  EXPECT_EQ(run.CountPrefix("sound GameManager BUTTONSE"), 1);  // the menu's own
}

}  // namespace
