// The roads a player takes through the title, the how-to-play, stage select and the adverts, played
// by the real binary from driver scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_helper.h"

namespace {

// Plays driver scripts through the binary and judges them in two steps: expect and until lines
// decide the exit code, then the returned log is searched for order, timing and counts. Searches
// take a start index, so "after this event" is written by passing the index of that event, and a
// negative result means nothing was found. Stored prefs steer the roads: ASOBIKATA decides where
// the start button leads, CLEAR which stages open and INTER when an interstitial is due. Tests
// that need other scenes than the game has work on a copy of its content, never on the content
// itself.
int CountPrefix(const e2e::RunResult& run, std::string_view prefix) {
  int n = 0;
  for (int i = run.IndexOfPrefix(prefix); i >= 0; i = run.IndexOfPrefix(prefix, i + 1)) ++n;
  return n;
}

// Both conditions must hold on the same event. The entries of Events() begin with the event's
// kind, unlike those of run.lines, which begin with the game time; rfind with position 0 is a
// plain starts-with test.
bool LineContains(const e2e::RunResult& run, std::string_view kindPrefix, std::string_view text) {
  for (const auto& event : run.Events())
    if (event.rfind(kindPrefix, 0) == 0 && event.find(text) != std::string::npos) return true;
  return false;
}

// The fresh data directory makes the first run a true first start. Its skip stores ASOBIKATA 1,
// and that stored value alone sends the second run's start button to the stage select.
TEST(ShellRoads, FirstStartGoesThroughTheHowToPlayToTheFirstStageThenStartOpensStageSelect) {
  e2e::TempDir data;
  e2e::RunOptions options;
  options.dataDir = data.path().string();
  const auto first = e2e::RunScript(
      "tap button:TitleManager.PushStart\n"
      "until \"scene Asobikata\" 3\n"
      "expect pref ASOBIKATA 0\n"
      "wait 2\n"
      "tap button:AsobikataScript.PushSkip\n"
      "until \"pref ASOBIKATA 1\" 1\n"
      "wait 1.5\n",
      options);
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.Text();
  // The tap is the script's first line, so the time of the scene line is nearly the whole delay
  // between the tap and the new scene.
  EXPECT_LT(*first.TimeOf("scene Asobikata"), 1.2);
  // The first viewing goes on to stage one, never back to the title (the boot's title line comes first).
  EXPECT_TRUE(first.Has("scene GameScene1")) << first.Text();
  EXPECT_EQ(first.Index("scene TitleScene", first.Index("scene Asobikata")), -1) << first.Text();

  const auto second = e2e::RunScript(
      "tap button:TitleManager.PushStart\n"
      "until \"scene StageSelect\" 3\n",
      options);
  ASSERT_EQ(second.exitCode, 0) << second.errors << second.Text();
  EXPECT_FALSE(second.Has("scene Asobikata"));
}

// Nobody taps skip here: the film must end by itself about 15.5 s after the scene is entered, and
// the 17 s limit only leaves room for that. ASOBIKATA is already 1, which is what makes this a
// later viewing that goes back to the title instead of on to stage one.
TEST(ShellRoads, TheFilmLeavesByItselfAndALaterViewingReturnsToTheTitle) {
  const auto run = e2e::RunScript(
      "set-pref ASOBIKATA 1\n"
      "tap button:TitleManager.PushAsobikata\n"
      "until \"scene Asobikata\" 3\n"
      "until \"pref ASOBIKATA 1\" 17\n"
      "until \"scene TitleScene\" 2\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const double entered = *run.TimeOf("scene Asobikata");
  // The search begins at the scene's entry, so nothing logged for the set-pref at the top of the
  // script can be taken for the end of the film.
  const int left = run.Index("pref ASOBIKATA 1", run.Index("scene Asobikata"));
  ASSERT_GE(left, 0);
  EXPECT_NEAR(std::stod(run.lines[static_cast<std::size_t>(left)]) - entered, 15.5, 0.05) << run.Text();
}

// The highest stage cleared is 3, so 4 is the last one open. Stage five is tapped first and the
// scene must still be StageSelect 1.5 s later; only then is stage four tapped.
TEST(ShellRoads, ClearThreeOpensStagesOneToFourAndStageFiveRefusesTheTap) {
  const auto run = e2e::RunScript(
      "set-pref ASOBIKATA 1\n"
      "set-pref CLEAR 3\n"
      "tap button:TitleManager.PushStart\n"
      "until \"scene StageSelect\" 3\n"
      "wait 0.6\n"
      "expect active Canvas/Stages/Stage4/Lock false\n"
      "expect active Canvas/Stages/Stage5/Lock true\n"
      "print Canvas/Stages/Stage4\n"
      "print Canvas/Stages/Stage5\n"
      "print Canvas/Stages/Stage20\n"
      "tap Canvas/Stages/Stage5\n"
      "wait 1.5\n"
      "expect scene StageSelect\n"
      "tap Canvas/Stages/Stage4\n"
      "wait 1.5\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // Reads the first state line printed for the selector. The space after it keeps Stage2 from
  // matching Stage20, and a missing line is reported as a failure because the false returned for
  // it would otherwise satisfy the EXPECT_FALSE checks.
  const auto interactable = [&](const char* sel) {
    for (const auto& e : run.Events())
      if (e.rfind(std::string("state ") + sel + " ", 0) == 0)
        return e.find("interactable=1") != std::string::npos;
    ADD_FAILURE() << "no state line for " << sel;
    return false;
  };
  EXPECT_TRUE(interactable("Canvas/Stages/Stage4"));
  EXPECT_FALSE(interactable("Canvas/Stages/Stage5"));
  EXPECT_FALSE(interactable("Canvas/Stages/Stage20"));
  // The tap on stage five made no sound; the one on stage four did and asked for its scene.
  const int tap5 = run.IndexOfPrefix("state Canvas/Stages/Stage20");
  const int sound = run.IndexOfPrefix("sound GameMainManager ButtonSE", tap5);
  ASSERT_GE(sound, 0);
  // The script waits 1.5 s between the two taps. A sound caused by stage five would come right
  // after the mark, so the first one being more than 1.5 s away belongs to stage four.
  EXPECT_GT(std::stod(run.lines[static_cast<std::size_t>(sound)]) -
                std::stod(run.lines[static_cast<std::size_t>(tap5)]),
            1.5);
  EXPECT_TRUE(run.Has("scene GameScene4")) << run.Text();
  EXPECT_FALSE(LineContains(run, "log", "GameScene5"));
}

// The title is entered again twice, from the stage select and from the credits. Anything it
// started anew on each entry would be counted more than once below.
TEST(ShellRoads, ComingBackToTheTitleLeavesOneManagerAndOneMusic) {
  const auto run = e2e::RunScript(
      "set-pref ASOBIKATA 1\n"
      "tap button:TitleManager.PushStart\n"
      "until \"scene StageSelect\" 3\n"
      "wait 0.6\n"
      "tap button:StageSelectManager.BackButton\n"
      "until \"scene TitleScene\" 3\n"
      "wait 0.6\n"
      "tap button:TitleManager.PushCredit\n"
      "until \"scene CreditScene\" 3\n"
      "wait 0.6\n"
      "tap button:KaihatuScript.BackButton\n"
      "until \"scene TitleScene\" 3\n"
      "wait 0.6\n"
      "print tag:GameController\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // The space in the prefix keeps music-stop lines out of this count; they are counted on their
  // own and must be zero, so the one music plays on across all the scenes.
  EXPECT_EQ(CountPrefix(run, "music "), 1) << run.Text();
  EXPECT_EQ(CountPrefix(run, "music-stop"), 0) << run.Text();
  EXPECT_EQ(CountPrefix(run, "ad init"), 1);
  EXPECT_EQ(CountPrefix(run, "ad banner"), 1);
}

// Two quick taps: both are heard, the title loads once.
TEST(ShellRoads, ASecondSkipDuringTheFadeJoinsTheFirst) {
  // Ten frames after the first tap the fade is still running, so the second tap falls inside it.
  // With ASOBIKATA at 1 the skip leads to the title.
  const auto run = e2e::RunScript(
      "set-pref ASOBIKATA 1\n"
      "goto Asobikata\n"
      "wait 2\n"
      "tap button:AsobikataScript.PushSkip\n"
      "frames 10\n"
      "tap button:AsobikataScript.PushSkip\n"
      "wait 2\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  // The boot logs a title line of its own, so the loads are counted from the how-to-play onwards.
  const int entered = run.Index("scene Asobikata");
  EXPECT_EQ(CountPrefix(run, "sound GameMainManager ButtonSE"), 2) << run.Text();
  const int a = run.Index("scene TitleScene", entered);
  ASSERT_GE(a, 0) << run.Text();
  EXPECT_LT(run.Index("scene TitleScene", a + 1), 0) << "the title loads once" << run.Text();
}

// Interstitial pacing needs a stage with its AdmobIn: a copy of the game's content with one more scene.
class ShellPacing : public ::testing::Test {
 protected:
  // Every test copies the whole content and adds a scene whose GameManager carries just the
  // AdmobIn component, so its ShowIn can be called without playing a stage. The goto lines name
  // the scene by its file name without the extension.
  void SetUp() override {
    std::filesystem::copy(POMRIT_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    e2e::WriteFile(content.path() / "scenes" / "ShellPacingStage.json",
                   R"({ "objects": [ { "include": "Persistent" },
                       { "name": "GameManager", "components": [ { "type": "AdmobIn" } ] } ] })");
    options.contentDir = content.path().string();
  }
  e2e::TempDir content;
  e2e::RunOptions options;
};

TEST_F(ShellPacing, ShownWhenTheSumReachesSixAndTheCountStartsAgain) {
  struct Case {
    int stored, points;
    bool shown;
    int after;
  };
  // The points are added to the stored count: 5+1 and 4+2 reach six exactly, and 5+2 passes it and
  // still goes back to 0, not to the 1 left over. With 3+1 the sum is 4, so no advert shows and
  // the 4 is stored for the next call.
  for (const Case c : {Case{5, 1, true, 0}, Case{4, 2, true, 0}, Case{5, 2, true, 0}, Case{3, 1, false, 4}}) {
    const std::string label = std::to_string(c.stored) + "+" + std::to_string(c.points);
    const auto run = e2e::RunScript("set-pref INTER " + std::to_string(c.stored) + "\n" +
                                        "goto ShellPacingStage\n"
                                        "wait 0.6\n"
                                        "call AdmobIn.ShowIn " +
                                        std::to_string(c.points) + "\n" + "expect pref INTER " +
                                        std::to_string(c.after) + "\n" + "frames 2\n",
                                    options);
    ASSERT_EQ(run.exitCode, 0) << label << run.errors << run.Text();
    EXPECT_EQ(run.Has("ad show interstitial"), c.shown) << label << run.Text();
  }
}

// Five stored plus one point brings the interstitial up, so that the ad close line has one to
// close.
TEST_F(ShellPacing, AfterTheInterstitialClosesTheStageLoadsAFreshOne) {
  const auto run = e2e::RunScript(
      "set-pref INTER 5\n"
      "goto ShellPacingStage\n"
      "wait 0.6\n"
      "call AdmobIn.ShowIn 1\n"
      "frames 1\n"
      "ad close\n"
      "frames 2\n",
      options);
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int closed = run.Index("ad event closed interstitial");
  ASSERT_GE(closed, 0) << run.Text();
  EXPECT_GE(run.Index("log HandleAdClosed event received", closed), 0);
  // Searching from the close leaves out any load made earlier in the run; only a new request for
  // the next advert counts.
  EXPECT_GE(run.IndexOfPrefix("ad load interstitial", closed), 0);
}

}  // namespace

namespace {

// The stage's hint asks for the video; the reward arrives while the device is offline.
TEST(ShellRoads, ARewardWhileOfflineIsRetriedAtTheFirstPollOnline) {
  // The connection goes before the reward arrives and stays away for 3.3 s, long enough for
  // several one-second polls to pass offline. The print right before net on has no other purpose
  // than to put a line with that moment in the log.
  const auto run = e2e::RunScript(
      "goto GameScene1\n"
      "wait 0.6\n"
      "call GameManager.Answer\n"
      "frames 1\n"
      "net off\n"
      "ad reward\n"
      "ad close\n"
      "wait 3.3\n"
      "print tag:GameController\n"
      "net on\n"
      "wait 1.2\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int rewarded = run.Index("ad event rewarded");
  const int online = run.IndexOfPrefix("state tag:GameController");
  ASSERT_GE(rewarded, 0) << run.Text();
  const auto timeAt = [&](int i) { return std::stod(run.lines[static_cast<std::size_t>(i)]); };
  // Offline, every try fails or waits: no video loads.
  const int loaded = run.Index("ad event loaded", rewarded);
  // The search for the load started at the reward, so a video loaded while offline would be found
  // first, with an index before the online mark, and fail here; so would a load that never came.
  ASSERT_GT(loaded, online) << run.Text();
  const int reload = run.IndexOfPrefix("ad load rewarded", online);
  ASSERT_GE(reload, 0) << run.Text();
  // The poll may have run just before the connection came back, so the wait can be a full second,
  // plus one frame at 60 frames a second.
  EXPECT_LE(timeAt(reload) - timeAt(online), 1.0 + 1.0 / 60) << "at the first one-second poll" << run.Text();
  EXPECT_NEAR(timeAt(loaded) - timeAt(reload), 0.5, 1e-6);
}

}  // namespace

namespace {

// Open up to the stage after the highest cleared, and every cleared one shows its star; a locked one
// shows its lock, and says "coming soon" only when its scene is not made (that case has its own test
// below, on content with a stage taken out).
TEST(ShellRoads, StageButtonsOpenByTheHighestStageCleared) {
  struct Case {
    int cleared;
    int lastOpen;
  };
  // The result is false for a hidden object and for one without a state line, so the missing line
  // fails separately; otherwise a wrong selector would pass every check that expects false. The
  // index found in the run is used on Events() as well, which relies on both counting the same
  // lines.
  const auto active = [](const e2e::RunResult& run, const std::string& selector) {
    const int i = run.IndexOfPrefix("state " + selector + " ");
    EXPECT_GE(i, 0) << selector;
    return i >= 0 && run.Events()[static_cast<std::size_t>(i)].find(" active=1 ") != std::string::npos;
  };
  // The cases cover both ends: with nothing cleared stage 1 is open, and with 20 cleared the last
  // open stage stays 20, as there is no stage 21.
  for (const Case c : {Case{0, 1}, Case{3, 4}, Case{19, 20}, Case{20, 20}}) {
    // CLEAR is set before the goto, so the stage select is built with the value under test.
    std::string script = "set-pref CLEAR " + std::to_string(c.cleared) + "\ngoto StageSelect\nframes 1\n";
    for (int n = 1; n <= 20; ++n) {
      const std::string button = "Canvas/Stages/Stage" + std::to_string(n);
      script += "print " + button + "\nexpect active " + button + "/Cleared " + (n <= c.cleared ? "true" : "false") +
                "\nprint " + button + "/Lock\nprint " + button + "/Soon\n";
    }
    const auto run = e2e::RunScript(script, {});
    ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
    for (int n = 1; n <= 20; ++n) {
      SCOPED_TRACE("CLEAR " + std::to_string(c.cleared) + ", stage " + std::to_string(n));
      const std::string button = "Canvas/Stages/Stage" + std::to_string(n);
      const int i = run.IndexOfPrefix("state " + button + " ");
      ASSERT_GE(i, 0);
      const bool open = run.Events()[static_cast<std::size_t>(i)].find("interactable=1") != std::string::npos;
      EXPECT_EQ(open, n <= c.lastOpen);
      // The lock must be the exact opposite of the button's state, so a button that is open under
      // a visible lock fails, and so does a closed one without a lock.
      EXPECT_EQ(active(run, button + "/Lock"), !open);
      EXPECT_FALSE(active(run, button + "/Soon"));  // every stage of the game's content is made
    }
  }
}

TEST(ShellRoads, TheTitleShowsOnePenguinByHowFarTheEndingWasSeen) {
  for (int penguin : {0, 1, 2, 7}) {
    // PENGUIN 1 shows the second penguin and 2 the third; 0 and a value out of range such as 7
    // both show the first.
    const int shown = penguin == 1 ? 2 : penguin == 2 ? 3 : 1;
    std::string script = "set-pref PENGUIN " + std::to_string(penguin) + "\ngoto TitleScene\nframes 1\n";
    for (int n = 1; n <= 3; ++n)
      script += "expect active Canvas/Penguin" + std::to_string(n) + (n == shown ? " true\n" : " false\n");
    const auto run = e2e::RunScript(script, {});
    EXPECT_EQ(run.exitCode, 0) << "PENGUIN " << penguin << "\n" << run.errors << run.Text();
  }
}

}  // namespace

// CLEAR is 10, which would open stage seven, so only its missing scene can keep it locked. Next
// from stage six would lead to that scene as well and has to end in the stage select instead.
TEST(ShellRoads, AStageNotMadeYetIsLockedAndNextAfterTheLastMadeOneLeadsToTheStageSelect) {
  // The process id keeps test processes running at the same time out of each other's folder. A
  // folder left under the same id is removed first, because the copy fails on files that already
  // exist.
  const auto dir = std::filesystem::temp_directory_path() / ("pomrit-unmade-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(POMRIT_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir / "scenes" / "GameScene7.json");
  e2e::RunOptions options;
  options.contentDir = dir.string();
  const auto run = e2e::RunScript(
      "set-pref CLEAR 10\ngoto StageSelect\nframes 1\nexpect active Canvas/Stages/Stage7/Soon true\n"
      "expect active Canvas/Stages/Stage7/Lock true\nexpect active Canvas/Stages/Stage6/Soon false\n"
      "tap Canvas/Stages/Stage7\nwait 1.2\nexpect scene StageSelect\n"
      "goto GameScene6\ncall GameManager.NextButton\nuntil \"scene StageSelect\" 2\n",
      options);
  // Cleared away before the check; the results are already in run, so a failure can still be
  // printed in full.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
}
