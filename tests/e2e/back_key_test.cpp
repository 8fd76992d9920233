// The phone's back key on every screen, through the driver's `back`, as the window gives it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_helper.h"

namespace {

struct BackCase {
  const char* screen;
  const char* script;  // reaches the screen, presses back, checks with `expect`
  const char* after;   // an event the key must have caused ("" for none)
  const char* never;   // the start of an event that must not be written at all ("" for none)
};

const BackCase kCases[] = {
    {"the settings' reset question closes before the panel",
     "tap SettingsButton\nwait 0.3\ntap SettingsCanvas/Window/ResetButton\nwait 0.3\n"
     "back\nexpect active SettingsCanvas/Confirm false\nexpect active SettingsCanvas true\n"
     "back\nexpect active SettingsCanvas false\nexpect pref CLEAR 3\n"
     "back\nwait 1.2\nexpect scene TitleScene\n",
     "", "scene StageSelect"},
    {"stage select goes back to the title",
     "goto StageSelect\nwait 1\nback\nuntil \"scene TitleScene\" 1.2\n", "scene TitleScene", ""},
    {"credits go back to the title",
     "goto CreditScene\nwait 1\nback\nuntil \"scene TitleScene\" 1.2\n", "scene TitleScene", ""},
    {"a shown advert closes, and the stage stays",
     "goto GameScene2\nwait 1\ntap button:GameManager.HintButton\nwait 0.5\ntap button:GameManager.Answer\n"
     "until \"ad show rewarded\" 1\nback\nuntil \"ad event closed\" 1\nwait 0.5\nexpect scene GameScene2\n"
     "expect active CanvasMenu false\n",
     "ad event closed", "ad event rewarded"},
    {"the title stays the title, silent", "wait 1\nback\nwait 1.2\nexpect scene TitleScene\n", "", "sound "},
};

TEST(BackKey, EveryScreenAnswersIt) {
  for (const BackCase& c : kCases) {
    SCOPED_TRACE(c.screen);
    const auto run = e2e::RunScript(std::string("set-pref ASOBIKATA 1\nset-pref CLEAR 3\n") + c.script, {});
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
    if (*c.after) {
      EXPECT_TRUE(run.HasPrefix(c.after)) << run.Text();
    }
    if (*c.never) {
      EXPECT_FALSE(run.HasPrefix(c.never)) << run.Text();
    }
  }
}

// Two quick presses, as a hurried thumb gives them: both heard, the title loaded once.
TEST(BackKey, TwoQuickPressesLeaveOnce) {
  struct Screen {
    const char* scene;
    const char* sound;  // the screen's button sound
  };
  for (const Screen& s : {Screen{"StageSelect", "sound GameMainManager ButtonSE"},
                          Screen{"CreditScene", "sound KaihatuScript ButtonSE"}}) {
    SCOPED_TRACE(s.scene);
    const auto run = e2e::RunScript(std::string("goto ") + s.scene + "\nwait 1\nback\nframes 5\nback\nwait 2\n", {});
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
    EXPECT_EQ(run.CountPrefix("scene TitleScene"), 2) << "the boot's and the key's" << run.Text();
    EXPECT_EQ(run.CountPrefix(s.sound), 2) << run.Text();
  }
}

}  // namespace
