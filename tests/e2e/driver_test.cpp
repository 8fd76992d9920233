// The driver through the real binary, on the small content folder in tests/e2e/data/content.
#include <gtest/gtest.h>

#include "e2e/e2e_helper.h"

namespace {

// Plays short scripts through the built binary and judges each run by its exit status, its
// transcript and its error text. Most tests pass the options made here, which point at the small
// test content; those that call RunScript without options, or with other content, need different
// scenes or a broken folder. The statuses asserted are 0 for a finished script, 1 for a failed
// `expect`, 2 for a mistake in the script or arguments and 3 for content that cannot start.
// Transcript lines begin with the game time, which the event helpers leave out, so a test can
// check an event with or without its moment.
e2e::RunOptions TestContent() {
  e2e::RunOptions options;
  options.contentDir = POMRIT_TEST_DATA_DIR "/content";
  return options;
}

// Two tests share this script: one checks its events in detail, the other only that repeated runs
// agree. Each `print` produces a `state` event that the first test looks for, so a changed line
// here usually needs a changed assertion there.
const char* const kPlay =
    "# the test scenes, end to end\n"
    "expect scene DriverTitle\n"
    "print Canvas/StartButton\n"
    "tap Canvas/StartButton\n"
    "until \"sound StartButton Tap\" 1\n"
    "set-pref CLEAR 3\n"
    "expect pref CLEAR 3\n"
    "print tag:Box\n"
    "wait 1.5\n"
    "goto DriverRoom\n"
    "expect scene DriverRoom\n"
    "print Canvas/Label\n"
    "print Canvas\n";

TEST(DriverEndToEnd, BootsTheFirstSceneAndPlaysTheScript) {
  const auto run = e2e::RunScript(kPlay, TestContent());
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // The raw line is compared, time included, so the first scene must be reported at 0.000 and
  // before anything else is written.
  EXPECT_EQ(run.lines.front(), "0.000 scene DriverTitle");
  EXPECT_TRUE(run.Has("sound StartButton Tap 0.100")) << run.Text();
  EXPECT_TRUE(run.Has("pref CLEAR 3"));
  EXPECT_TRUE(
      run.Has("state tag:Box active=1 pos=100.000,200.000,0.000 scale=0.500,2.000,1.000 "
              "rot=0.000,0.000,30.000 alpha=0.250"))
      << run.Text();
  EXPECT_TRUE(run.HasPrefix("state Canvas/StartButton active=1 pos=0.000,-300.000,0.000 ")) << run.Text();
  // The prefix test comes first so that && stops before indexing: a missing event gives -1, which
  // as a size_t would be far past the end.
  EXPECT_TRUE(run.HasPrefix("state Canvas/StartButton ") &&
              run.Events()[static_cast<std::size_t>(run.IndexOfPrefix("state Canvas/StartButton"))].find(
                  "interactable=1") != std::string::npos);
  EXPECT_TRUE(
      run.Has("state Canvas/Label active=1 pos=0.000,400.000,0.000 scale=1.000,1.000,1.000 "
              "rot=0.000,0.000,0.000 alpha=0.750"))
      << run.Text();
  // The space after Canvas matters: without it the earlier states of Canvas/StartButton or
  // Canvas/Label could be found in place of the canvas itself.
  const int canvas = run.IndexOfPrefix("state Canvas active=1 ");
  ASSERT_GE(canvas, 0) << run.Text();
  EXPECT_NE(run.Events()[static_cast<std::size_t>(canvas)].find(" shown=1"), std::string::npos) << run.Text();
  EXPECT_LT(run.Index("scene DriverTitle"), run.Index("scene DriverRoom"));
  EXPECT_EQ(run.Events().back(), "end");
}

TEST(DriverEndToEnd, SameScriptAndSeedGiveTheSameTranscript) {
  const auto first = e2e::RunScript(kPlay, TestContent());
  const auto second = e2e::RunScript(kPlay, TestContent());
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(first.Text(), second.Text());

  // Only the way the script arrives differs here, so the transcript must still equal the one from
  // the first run.
  auto piped = TestContent();
  piped.scriptOnStdin = true;
  EXPECT_EQ(e2e::RunScript(kPlay, piped).Text(), first.Text());

  // The game's own first scene, whose advert events come from the SDK's thread.
  const char* const kAdverts = "wait 1\nad fill off\nwait 2\n";
  const auto game = e2e::RunScript(kAdverts);
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  // Makes sure there are advert events to compare; without any, the equality below would say
  // nothing about their timing.
  EXPECT_TRUE(game.HasPrefix("ad event")) << game.Text();
  EXPECT_EQ(e2e::RunScript(kAdverts).Text(), game.Text());
}

TEST(DriverEndToEnd, TapsGoThroughHitTesting) {
  // The first two taps must leave the dialog closed without failing the script. The dialog is then
  // opened by a tap on the button bound to Panel.Show and closed by a direct `call`, which needs
  // no button. `call` is used both with an object in front of the method and with the method
  // alone.
  const auto run = e2e::RunScript(
      "tap Canvas/LockedButton\n"
      "tap Canvas/CoveredButton\n"
      "expect active Canvas/Dialog false\n"
      "tap button:Panel.Show\n"
      "expect active Canvas/Dialog true\n"
      "print Canvas/Dialog\n"
      "call Canvas/Dialog Panel.Hide\n"
      "expect active Canvas/Dialog false\n"
      "call AudioSource.Play\n"
      "expect active button:Panel.Show true\n",
      TestContent());
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // Only the direct call plays: the locked button refuses the press and the covered one is never hit.
  EXPECT_EQ(run.IndexOfPrefix("sound"), run.IndexOfPrefix("sound StartButton Tap"));
  // The search resumes one event past the first sound, so -1 means that no second sound was
  // played.
  EXPECT_EQ(run.IndexOfPrefix("sound", run.IndexOfPrefix("sound") + 1), -1) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state Canvas/Dialog active=1 ")) << run.Text();
}

TEST(DriverEndToEnd, AnArrayFieldSelectorFindsItsElement) {
  // The element is read out of the array that the field's value holds (under ASan the old read of a
  // freed array shows at once).
  const auto run = e2e::RunScript(
      "goto StageSelect\nprint field:StageSelectManager.stageButtons[0]\n"
      "print field:StageSelectManager.stageButtons[19]\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // Indexes count from zero, so 0 and 19 are the first and the twentieth button. The position is
  // pinned for the first one, which shows that the selector found that element and not just some
  // active button.
  EXPECT_TRUE(run.HasPrefix("state field:StageSelectManager.stageButtons[0] active=1 pos=-240.000,360.000"))
      << run.Text();
  EXPECT_TRUE(run.HasPrefix("state field:StageSelectManager.stageButtons[19] active=1")) << run.Text();
}

TEST(DriverEndToEnd, FailedExpectationExitsOneWithAFailLine) {
  const auto run = e2e::RunScript("wait 0.25\nexpect scene Elsewhere\nwait 1\n", TestContent());
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  // The stamp is the 0.25 s already waited, and the failure is the last line: the script stops
  // there, so neither the final `wait 1` nor an `end` event follows.
  EXPECT_EQ(run.lines.back(), "0.250 fail line 2: expect scene Elsewhere: found scene DriverTitle");
}

TEST(DriverEndToEnd, ScriptErrorsExitTwoWithTheLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"wait 1\n\nwiat 1\n", "line 3: unknown command 'wiat'"},
      {"frames 2\ntap Canvas/NoSuchButton\n", "line 2: selector 'Canvas/NoSuchButton'"},
      {"tap button:Panel.Explode\n", "line 1: selector 'button:Panel.Explode'"},
      {"goto NoSuchScene\n", "line 1: no scene named 'NoSuchScene'"},
      {"call NoSuchType.Op\n", "line 1: no component type 'NoSuchType'"},
      {"call Panel.Show 3\n", "line 1: Panel.Show takes no argument"},
      {"call Canvas/Box Panel.Show\n", "line 1: object 'Canvas/Box' has no Panel"},
      {"ad fill off\nad reward\n", "line 2: no rewarded video is showing"},
  };
  for (const auto& k : cases) {
    const auto run = e2e::RunScript(k.script, TestContent());
    EXPECT_EQ(run.exitCode, 2) << k.script << run.Text();
    // With a start position of 0, rfind can match only at the beginning, so this asks that the
    // error text starts with the expected words, line number first.
    EXPECT_EQ(run.errors.rfind(k.error, 0), 0u) << run.errors;
  }
  // Uses the game's own content, since the call needs the stage select scene. The method exists
  // and takes an argument, so what is refused is the value: x is not an int.
  const auto badArg = e2e::RunScript("goto StageSelect\ncall StageSelectManager.PushStageSelectButton x\n");
  EXPECT_EQ(badArg.exitCode, 2);
  EXPECT_EQ(badArg.errors.rfind(
                "line 2: StageSelectManager.PushStageSelectButton needs an int argument, not 'x'", 0),
            0u)
      << badArg.errors;
}

TEST(DriverEndToEnd, BrokenContentIsAClearErrorNotACrash) {
  auto options = TestContent();
  options.contentDir = POMRIT_TEST_DATA_DIR "/broken-content";
  const auto run = e2e::RunScript("wait 1\n", options);
  // Status 3 keeps unusable content apart from a failed expectation (1) and a script mistake (2).
  // The error must name both the unknown component and Gadget.
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  EXPECT_NE(run.errors.find("the game cannot start"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("NoSuchComponent"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Gadget"), std::string::npos) << run.errors;
  // A bad sound recipe does not stop the start by itself; it is logged first, naming file and field.
  ASSERT_FALSE(run.lines.empty()) << run.errors;
  // The sound problem is looked for in the transcript, not in the error text, and on its first
  // line, ahead of whatever stops the start.
  EXPECT_NE(run.lines.front().find("log "), std::string::npos) << run.Text();
  EXPECT_NE(run.lines.front().find("Misspelt.json: field 'layers[0].wave': unknown wave 'sqare'"),
            std::string::npos)
      << run.Text();
}

}  // namespace

namespace {

TEST(DriverEndToEnd, SettingsCarryOverAndADamagedFileIsLoggedFromTheStart) {
  e2e::TempDir data;
  auto options = TestContent();
  // The shared folder is what links the runs: the second must find the 7 that the first one set,
  // and the third meets the file overwritten in between.
  options.dataDir = data.path().string();
  ASSERT_EQ(e2e::RunScript("set-pref CLEAR 7\n", options).exitCode, 0);
  const auto next = e2e::RunScript("expect pref CLEAR 7\n", options);
  EXPECT_EQ(next.exitCode, 0) << next.Text();
  EXPECT_FALSE(next.HasPrefix("pref")) << "reading a setting writes nothing";

  e2e::WriteFile(data.path() / "settings.txt", "not a settings file\n");
  // A damaged file does not end the run: CLEAR reads as 0 and the script finishes with status 0.
  // The log line must still come first, at time 0.000.
  const auto damaged = e2e::RunScript("expect pref CLEAR 0\n", options);
  EXPECT_EQ(damaged.exitCode, 0) << damaged.errors << damaged.Text();
  ASSERT_FALSE(damaged.lines.empty());
  EXPECT_EQ(damaged.lines.front().rfind("0.000 log settings: ", 0), 0u) << damaged.Text();
}

TEST(DriverEndToEnd, ScreenshotsArePngFilesAndRepeatable) {
  e2e::TempDir dir;
  const auto a = (dir.path() / "a.png").string();
  const auto b = (dir.path() / "b.png").string();
  const auto fromScript = e2e::RunScript("frames 1\nscreenshot " + a + "\n", TestContent());
  ASSERT_EQ(fromScript.exitCode, 0) << fromScript.errors;
  const auto fromFlag =
      e2e::RunArgs({"--screenshot", "DriverTitle", b, "--content", POMRIT_TEST_DATA_DIR "/content",
                    "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(fromFlag.exitCode, 0) << fromFlag.errors;
  // These eight bytes are the PNG signature. The hex escape \x89 ends before the P, because P is
  // not a hex digit.
  EXPECT_EQ(e2e::ReadFile(a).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The script command and the flag must give the same file byte for byte, though each picture
  // comes from its own process.
  EXPECT_EQ(e2e::ReadFile(a), e2e::ReadFile(b));

  const auto unknown =
      e2e::RunArgs({"--screenshot", "NoSuchScene", b, "--content", POMRIT_TEST_DATA_DIR "/content",
                    "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("no scene named 'NoSuchScene'"), std::string::npos) << unknown.errors;
}

}  // namespace

namespace {

// The road of one item on the game's own stage four: pick the key up, close the dialog, drag the
// bar icon onto the safe.
TEST(DriverEndToEnd, ItemIconAndTagSelectorsOnAStage) {
  // The same name is reached through two selectors: item: for the object lying in the stage, which
  // goes inactive once picked up, and icon: for its place in the bar. The icon is printed before
  // the drag because using the key on the safe makes it inactive. The `until` gives the opening
  // sound at most one second to appear.
  const auto run = e2e::RunScript(
      "goto GameScene4\n"
      "wait 0.5\n"
      "tap item:ItemKeyTrue\n"
      "wait 0.5\n"
      "expect active item:ItemKeyTrue false\n"
      "print icon:ItemKeyTrue\n"
      "tap button:DialogManager.CLoseDialog\n"
      "wait 0.3\n"
      "drag icon:ItemKeyTrue tag:Kinko\n"
      "until \"sound GameManager OPENKEY\" 1\n"
      "wait 0.1\n"
      "expect active icon:ItemKeyTrue false\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  EXPECT_TRUE(run.HasPrefix("state icon:ItemKeyTrue active=1 pos=-240.000,-450.000,0.000 ")) << run.Text();
  // The stage's interstitial is destroyed as the game shuts down; that is not part of the run.
  EXPECT_EQ(run.Events().back(), "end") << run.Text();
}

}  // namespace
