// The title's settings panel, played as a player would: the language switches every text at once and
// is kept for the next start; the levels step within their range and mute, and are kept; forgetting
// the progress asks first.

#include <gtest/gtest.h>

#include "e2e/e2e_helper.h"

namespace {

// Drives the real binary with tap scripts and leaves most of the checking to the expect lines
// inside them, so an exit code of 0 is what proves that the texts, marks and prefs were right.
// Scripts that use the panel put kOpen before their first tap on it. Where a choice must survive a
// restart, several runs share one TempDir as their data directory and their order matters, because
// a later run reads what an earlier one stored. The system language is set through the --lang
// argument.
const char* const kOpen = "tap SettingsButton\n";

// Three starts on one data directory. The first stores 2 for English and follows it into another
// scene; ASOBIKATA is set to 1 beforehand because without it the start button would lead to the
// how-to-play instead of the stage select.
TEST(SettingsPanel, TheLanguageSwitchesAtOnceAndIsKeptForTheNextStart) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  const auto first = e2e::RunScript(std::string(kOpen) +
                                        "expect text Canvas/StartButton/Label スタート\n"
                                        "tap SettingsCanvas/Window/English\n"
                                        "expect pref LANGUAGE 2\n"
                                        "expect text SettingsCanvas/Window/Heading Settings\n"
                                        "expect text Canvas/StartButton/Label Start\n"
                                        "expect active SettingsCanvas/Window/English/Mark true\n"
                                        "expect active SettingsCanvas/Window/Japanese/Mark false\n"
                                        "tap SettingsCanvas/Window/CloseButton\n"
                                        "set-pref ASOBIKATA 1\n"
                                        "tap button:TitleManager.PushStart\n"
                                        "until \"scene StageSelect\" 3\n"
                                        "expect text Canvas/Heading \"Stage select\"\n",
                                    options);
  // ASSERT rather than EXPECT: the later starts read the language this run stored, so their
  // results would mean nothing after a failure here.
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.Text();

  // The next start opens in English, whatever the system says; choosing Japanese there wins over an
  // English system too.
  options.extraArgs = {"--lang", "ja"};
  // The label is checked before the panel opens, so the English text can only come from the stored
  // 2 and not from a tap in this run. Choosing Japanese then stores 1 for the third start.
  const auto second = e2e::RunScript(std::string("expect text Canvas/StartButton/Label Start\n") + kOpen +
                                         "tap SettingsCanvas/Window/Japanese\n"
                                         "expect pref LANGUAGE 1\n"
                                         "expect text Canvas/StartButton/Label スタート\n",
                                     options);
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.Text();
  options.extraArgs = {"--lang", "en"};
  // No panel is opened here: with --lang en and nothing stored the label would read Start, so the
  // Japanese text shows that the stored 1 decides.
  const auto third = e2e::RunScript("expect text Canvas/StartButton/Label スタート\n", options);
  ASSERT_EQ(third.exitCode, 0) << third.errors << third.Text();
}

// Each language gets a run of its own with no stored choice, so the label depends on --lang alone.
TEST(SettingsPanel, NeverChosenTheGameSpeaksTheSystemsLanguage) {
  for (const auto& [lang, start] : {std::pair{"ja", "スタート"}, std::pair{"en", "Start"}}) {
    e2e::RunOptions options;
    options.extraArgs = {"--lang", lang};
    const auto run =
        e2e::RunScript(std::string("expect text Canvas/StartButton/Label ") + start + "\n", options);
    EXPECT_EQ(run.exitCode, 0) << lang << run.errors << run.Text();
    // A stored language outranks --lang, so a start that wrote one by itself would pin the game to
    // it and later changes of the system language would have no effect.
    EXPECT_FALSE(run.HasPrefix("pref LANGUAGE")) << "following the system stores nothing";
  }
}

// The effects level starts at its top of 10, so one step up must leave it at 10 and three steps
// down give 7. The second start reads the 7 and the mute back, which shows that both reached the
// data directory.
TEST(SettingsPanel, LevelsStepWithinTheirRangeMuteAndAreKept) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  const auto first = e2e::RunScript(std::string(kOpen) +
                                        "expect text SettingsCanvas/Window/SeLevel 10\n"
                                        "tap SettingsCanvas/Window/SeUp\n"
                                        "expect pref VOLUME_SE 10\n"
                                        "tap SettingsCanvas/Window/SeDown\n"
                                        "tap SettingsCanvas/Window/SeDown\n"
                                        "tap SettingsCanvas/Window/SeDown\n"
                                        "expect pref VOLUME_SE 7\n"
                                        "expect text SettingsCanvas/Window/SeLevel 7\n"
                                        "expect text SettingsCanvas/Window/BgmLevel 10\n"
                                        "tap SettingsCanvas/Window/BgmMute\n"
                                        "expect pref MUTE_BGM 1\n"
                                        "expect active SettingsCanvas/Window/BgmMute/Muted true\n"
                                        // The muted face lies over the button's own label and says so.
                                        "expect text SettingsCanvas/Window/BgmMute/Muted/Label ミュート中\n"
                                        "expect active SettingsCanvas/Window/SeMute/Muted false\n",
                                    options);
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.Text();
  std::string down;
  // Two steps more than the way from 10 to 0: the tenth tap reaches 0, and the last two must leave
  // it there instead of storing a negative level.
  for (int i = 0; i < 12; ++i) down += "tap SettingsCanvas/Window/BgmDown\n";
  const auto second = e2e::RunScript(std::string(kOpen) +
                                         "expect text SettingsCanvas/Window/SeLevel 7\n"
                                         "expect active SettingsCanvas/Window/BgmMute/Muted true\n"
                                         "tap SettingsCanvas/Window/BgmMute\n"
                                         "expect pref MUTE_BGM 0\n" +
                                         down + "expect pref VOLUME_BGM 0\n",
                                     options);
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.Text();
}

// Answering No must leave CLEAR at 12, and only Yes clears it together with PENGUIN and ASOBIKATA.
// INTER, the count towards the next interstitial, and LANGUAGE have to stay. The penguins are
// checked again without reloading the title, so the scene must follow the reset at once, and the
// start button then leads to the how-to-play as on a first start.
TEST(SettingsPanel, ResetAsksFirstThenForgetsTheProgressButNotTheChoices) {
  // The prefs are set while the title is already showing, hence the two frames before the third
  // penguin, the one for PENGUIN 2, is expected.
  const auto run = e2e::RunScript(
      "set-pref CLEAR 12\n"
      "set-pref PENGUIN 2\n"
      "set-pref ASOBIKATA 1\n"
      "set-pref INTER 3\n"
      "set-pref LANGUAGE 2\n"
      "frames 2\n"
      "expect active Canvas/Penguin3 true\n" +
      std::string(kOpen) +
      "tap SettingsCanvas/Window/ResetButton\n"
      "expect active SettingsCanvas/Confirm true\n"
      "tap SettingsCanvas/Confirm/Dialog/No\n"
      "expect active SettingsCanvas/Confirm false\n"
      "expect pref CLEAR 12\n"
      "tap SettingsCanvas/Window/ResetButton\n"
      "tap SettingsCanvas/Confirm/Dialog/Yes\n"
      "expect active SettingsCanvas/Confirm false\n"
      "expect pref CLEAR 0\n"
      "expect pref PENGUIN 0\n"
      "expect pref ASOBIKATA 0\n"
      "expect pref INTER 3\n"
      "expect pref LANGUAGE 2\n"
      "expect active Canvas/Penguin1 true\n"
      "expect active Canvas/Penguin3 false\n"
      "tap SettingsCanvas/Window/CloseButton\n"
      "expect active SettingsCanvas false\n"
      "tap button:TitleManager.PushStart\n"
      "until \"scene Asobikata\" 3\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
}

}  // namespace
