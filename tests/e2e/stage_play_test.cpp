// Stages one to five played through the real binary: each won and lost, the road of one item, the
// item bar, the hint, the queued sounds, and leaving a stage while its delayed steps are pending.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/e2e_helper.h"
#include "e2e/stage_roads.h"

namespace {

using e2e::ExpectCleared;
using e2e::ExpectLost;
using e2e::LengthOf;
using e2e::PickUp;
using e2e::RunResult;

RunResult Play(const std::string& script, e2e::RunOptions options = {}) {
  auto run = e2e::RunScript(script, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
  return run;
}

const char* kPanRight = "tap button:CameraController.PushRightButton\nwait 0.4\n";
const char* kPanLeft = "tap button:CameraController.PushLeftButton\nwait 0.4\n";

const char* kShowEnd = "wait 2.6\nprint CanvasClear\nprint CanvasGameOver\n";

TEST(StageFour, TheRoadOfOneItem) {
  const auto run = Play("goto GameScene4\n" + PickUp("ItemKeyTrue") +
                        "drag icon:ItemKeyTrue tag:Kinko\n"
                        "expect active field:GameManager.Stage4Kinko false\n"
                        "wait 0.6\n"
                        "tap Canvas/Safe/Fish\n"
                        "wait 1.39\nprint CanvasClear\nwait 0.05\nprint CanvasClear\n"
                        "tap button:GameManager.NextButton\n"
                        "until \"scene GameScene5\" 3\n");
  EXPECT_TRUE(run.HasPrefix("sound GameManager GETSE"));
  EXPECT_TRUE(run.HasPrefix("sound GameManager OPENKEY"));
  const int okLine = run.IndexOfPrefix("sound GameManager OKSE");
  ASSERT_GE(okLine, 0);
  const double okLength = LengthOf(run, okLine);
  const double ok = *run.TimeOf("sound GameManager OKSE");
  const double clearse = *run.TimeOf("sound GameManager CLEARSE");
  EXPECT_GE(clearse, ok + okLength - 1e-6);  // the jingle waits for the confirmation sound to end
  EXPECT_LE(clearse, ok + okLength + 0.04);
  const double cleared = *run.TimeOf("pref CLEAR 4");
  // Hidden just before 1.4 s, shown just after, with its interstitial point.
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_NEAR(*run.TimeOf("pref INTER 1"), cleared + 1.4, 0.02);
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  EXPECT_TRUE(run.Has("scene GameScene5"));
}

TEST(StageFour, TheFirstTouchAfterAPickUpPutsTheDialogAway) {
  // A player reaches for the new icon at once: that touch closes the dialog (with a sound), and the
  // next drag uses the key.
  const auto run = Play(
      "goto GameScene4\ntap item:ItemKeyTrue\nwait 0.3\ntap icon:ItemKeyTrue\nwait 0.1\nprint DialogCanvas\n"
      "drag icon:ItemKeyTrue tag:Kinko\nwait 0.1\n");
  EXPECT_TRUE(run.HasPrefix("state DialogCanvas active=0")) << run.Text();
  EXPECT_GT(run.IndexOfPrefix("sound GameManager BUTTONSE"), run.IndexOfPrefix("sound GameManager GETSE"));
  EXPECT_TRUE(run.HasPrefix("sound GameManager OPENKEY")) << run.Text();
}

TEST(StageFour, ClearingAgainKeepsTheHigherProgress) {
  const auto run = Play(
      "set-pref CLEAR 7\ngoto GameScene4\ncall GameManager.GameClear\ncall GameManager.GameClear\n"
      "wait 1.6\nexpect pref CLEAR 7\nprint CanvasClear\n");
  EXPECT_FALSE(run.Has("pref CLEAR 4"));
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
  // Twice in one entry: one pair of sounds, one interstitial point.
  EXPECT_EQ(run.IndexOfPrefix("sound GameManager OKSE", run.IndexOfPrefix("sound GameManager OKSE") + 1), -1);
  EXPECT_TRUE(run.Has("pref INTER 1"));
  EXPECT_FALSE(run.Has("pref INTER 2"));
}

TEST(StageFour, AFullBarRefusesAndOneDropFreesEverySlotWithThatTag) {
  std::string script = "goto GameScene4\nframes 1\n";
  for (int i = 0; i < 5; ++i) script += "call Canvas/Key ItemGet.ItemGeting\n";
  script +=
      "wait 2\ntap button:DialogManager.CLoseDialog\n"
      "drag icon:ItemKeyTrue tag:Kinko\n"
      "call Canvas/Key ItemGet.ItemGeting\nwait 1\n";
  const auto run = Play(script);
  const int full = run.Index("log これ以上アイテムを持てません");
  ASSERT_GE(full, 0) << run.Text();
  EXPECT_EQ(run.Events()[static_cast<std::size_t>(full + 1)], "log ItemKeyTrue");  // slot 0's tag follows
  // Every tap sounds, the refused one too.
  EXPECT_GE(run.CountPrefix("sound GameManager GETSE"), 5);
  // The drop used every key up, so all four slots are free again and the next pick-up is taken.
  EXPECT_TRUE(run.HasPrefix("sound GameManager OPENKEY"));
  EXPECT_GT(run.Index("log null", full), full);
}

TEST(StageFour, LeavingDuringTheClearWaitTouchesNothing) {
  const auto run = Play(
      "goto GameScene4\ncall GameManager.GameClear\nwait 0.5\ngoto GameScene3\nwait 2\n"
      "print CanvasClear\ngoto GameScene4\ncall Canvas/Trap GameOverManager.GameOver\nwait 0.3\n"
      "goto GameScene2\nwait 1\nprint CanvasGameOver\n");
  EXPECT_TRUE(run.Has("pref CLEAR 4"));
  EXPECT_FALSE(run.HasPrefix("pref INTER")) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
}

TEST(StageFour, HintThenRewardOpensTheAnswer) {
  const auto run = Play(
      "goto GameScene4\nwait 1\n"
      "tap button:GameManager.HintButton\nwait 0.3\nprint field:GameManager.ImageHint\n"
      "tap button:GameManager.Answer\nuntil \"ad show rewarded\" 2\nad reward\nad close\nwait 0.1\n"
      "print CanvasHint\nprint field:GameManager.ImageHint\nwait 0.3\nprint CanvasAnswer\n"
      "print field:GameManager.ImageAnswer\nexpect log 無事に見終わった\n"
      "tap CanvasAnswer/ImageAnswer/Close\ntap button:GameManager.HintButton\nwait 0.1\n"
      "print field:GameManager.ImageHint\n");
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.ImageHint active=1 pos=0.000,40.000,0.000 scale=1.000"));
  EXPECT_TRUE(run.HasPrefix("state CanvasHint active=0"));
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.ImageHint active=1 pos=0.000,40.000,0.000 scale=0.000"));
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=1"));
  EXPECT_TRUE(
      run.HasPrefix("state field:GameManager.ImageAnswer active=1 pos=0.000,40.000,0.000 scale=1.000"));
  // Opened again, the hint window grows from nothing: half-way after 0.1 s.
  std::string last;
  for (const auto& e : run.Events()) {
    if (e.rfind("state field:GameManager.ImageHint", 0) == 0) last = e;
  }
  EXPECT_THAT(last, ::testing::HasSubstr("scale=0.7"));
}

TEST(StageFour, ARewardAfterTheStageWasLeftIsStillLoggedAndOpensNothing) {
  const auto run = Play(
      "goto GameScene4\nwait 1\ncall GameManager.Answer\nuntil \"ad show rewarded\" 2\ngoto GameScene2\n"
      "ad reward\nad close\nwait 0.5\nexpect log 無事に見終わった\nprint CanvasAnswer\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=0")) << run.Text();
}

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

TEST(StageFour, AnAnswerWithNoVideoReadyDoesNothing) {
  const auto run = Play(
      "ad fill off\ngoto GameScene4\nwait 1\ntap button:GameManager.HintButton\nwait 0.3\n"
      "tap button:GameManager.Answer\nwait 0.5\nprint CanvasHint\nprint CanvasAnswer\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasHint active=1"));
  EXPECT_TRUE(run.HasPrefix("state CanvasAnswer active=0"));
}

TEST(StageFour, ShareHandsOverTheMessageAndLinkWithoutASound) {
  const auto run = Play(
      "goto GameScene4\ntap button:GameManager.MenuButton\nwait 0.5\ntap CanvasMenu/ImageMenu/Share\n"
      "wait 0.5\n");
  EXPECT_TRUE(run.HasPrefix("share アプリ『ポムリット -脱出ゲーム-』 https://")) << run.Text();
  EXPECT_EQ(run.CountPrefix("sound GameManager BUTTONSE"), 1);  // the menu's own
}

TEST(StageFour, LostOnTheTrap) {
  ExpectLost(Play(std::string("goto GameScene4\ntap Canvas/Trap\n") + kShowEnd));
}

TEST(StageOne, WonByTheFishInTheRightView) {
  ExpectCleared(Play(std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Fish\n" + kShowEnd),
                1);
}

TEST(StageOne, LostToTheShark) {
  ExpectLost(Play(std::string("goto GameScene1\n") + kPanRight + "tap Canvas/BackImage/Shark\n" + kShowEnd));
}

TEST(StageOne, TheArrowsPanTheIceAndSwap) {
  const auto run = Play(std::string("goto GameScene1\n") + kPanRight +
                        "print Canvas/BackImage\nexpect active Canvas/RightButton false\n"
                        "expect active Canvas/LeftButton true\n" +
                        kPanLeft + "print Canvas/BackImage\n");
  EXPECT_TRUE(run.HasPrefix("state Canvas/BackImage active=1 pos=-360.000,0.000"));
  EXPECT_TRUE(run.HasPrefix("state Canvas/BackImage active=1 pos=360.000,0.000"));
  EXPECT_TRUE(run.HasPrefix("sound GameManager BUTTONSE"));
}

TEST(StageTwo, WonWithTheFishInTheBucket) {
  ExpectCleared(Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
                     "drag icon:ItemImobaketu tag:Stage2Azi\nexpect active Canvas/BucketAzi true\n"
                     "tap button:GameManager.Stage2Clear\n" +
                     kShowEnd),
                2);
}

TEST(StageTwo, LostServingThePotatoAndARetryStartsAfresh) {
  const auto run =
      Play(std::string("goto GameScene2\ntap button:GameOverManager.GameOverStage2\nwait 1\n") + kShowEnd +
           "tap CanvasGameOver/ImageGameOver/Retry\nuntil \"scene GameScene2\" 2\nwait 0.6\n"
           "print CanvasGameOver\ntap button:GameOverManager.GameOverStage2\nwait 0.1\n");
  ExpectLost(run);
  const int first = run.Index("log true");
  ASSERT_GE(first, 0);
  EXPECT_GT(run.Index("log true", first + 1), first);  // the presenter's guard is fresh again
  EXPECT_GT(run.IndexOfPrefix("state CanvasGameOver active=0"),
            run.IndexOfPrefix("state CanvasGameOver active=1"));
}

TEST(StageTwo, TheBucketsFlagsDecideWhatThePenguinDoes) {
  // Picked up, the bucket holds nothing: dinner does nothing, the bell brings a penguin that hops away.
  auto run = Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
                  "tap button:GameOverManager.GameOverStage2\ntap button:GameManager.Stage2Clear\n"
                  "wait 0.1\nprint field:GameManager.Stage2ImagePeguin\nwait 4.2\n"
                  "tap button:GameManager.Stage2Clear\nwait 1\nprint CanvasGameOver\n");
  EXPECT_FALSE(run.Has("log true"));
  EXPECT_TRUE(run.HasPrefix("state field:GameManager.Stage2ImagePeguin active=1 pos=290.000,-4"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0"));
  // Put back on the potato, the bucket holds the potato again: dinner ends the stage.
  run = Play("goto GameScene2\n" + PickUp("ItemImobaketu") +
             "drag icon:ItemImobaketu tag:Imo\n"
             "expect active Canvas/BucketImo true\ntap button:GameOverManager.GameOverStage2\n" +
             kShowEnd);
  EXPECT_TRUE(run.Has("log true"));
  ExpectLost(run);
}

TEST(StageThree, WonByFishingThePond) {
  ExpectCleared(Play("goto GameScene3\n" + PickUp("ItemTurizao") +
                     "drag icon:ItemTurizao tag:Ike\nwait 4.2\nexpect active Canvas/PondFront false\n"
                     "print Canvas/Fish\ntap Canvas/Fish\n" +
                     kShowEnd),
                3);
}

TEST(StageThree, LostWakingTheCrocodile) {
  ExpectLost(Play(std::string("goto GameScene3\ntap Canvas/Wani\n") + kShowEnd));
}

TEST(StageFive, WonWithTheKeyUnderThePlant) {
  ExpectCleared(Play(std::string("goto GameScene5\n") + kPanRight + "tap Canvas/BackImage/Plant\n" +
                     PickUp("ItemKeyTrue") + kPanLeft +
                     "drag icon:ItemKeyTrue tag:Kinko\nwait 0.6\n"
                     "tap Canvas/BackImage/Safe/Fish\n" +
                     kShowEnd),
                5);
}

TEST(StageFive, LostPressingTheRedButton) {
  ExpectLost(Play(std::string("goto GameScene5\ntap Canvas/BackImage/RedButton\n") + kShowEnd));
}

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
      {"goto GameScene5\ntap Canvas/BackImage/RedButton\n", 0.5, "Canvas/BackImage/Alarm", "CanvasGameOver"},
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

// Stage nineteen's wrong number drops the potato onto the penguin in the 0.6 s before the panel (the
// game over and its miss sound are one moment).
TEST(StagePlay, StageNineteensWrongNumberDropsThePotatoOnThePenguin) {
  const std::string dial =
      "goto GameScene19\ntap Canvas/CardboardLeft\ntap Canvas/CardboardRight\ntap item:Number9\nwait 0.3\n"
      "tap button:DialogManager.CLoseDialog\ntap Canvas/ShelfOne\nwait 0.3\ntap "
      "button:DialogManager.CLoseDialog\n"
      "tap Canvas/FloorOne\nwait 0.3\ntap button:DialogManager.CLoseDialog\n"
      "drag icon:Number9 tag:HitNumber_1\ndrag icon:Number1 tag:HitNumber_2\ndrag icon:Number1 "
      "tag:HitNumber_3\n";
  const auto run = Play(dial +
                        "until \"sound GameManager MISSSE\" 5\nwait 0.4\nexpect active Canvas/Ouch true\n"
                        "print CanvasGameOver\n");
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0")) << run.Text();
}

TEST(StagePlay, AnIconOutsideTheTableSaysSoForEachObjectUnderIt) {
  // A copy of the game's content with one more scene: a pick-up whose tag no rule knows, dropped where
  // two objects lie (the icon itself makes three).
  e2e::TempDir dir;
  std::filesystem::copy(POMRIT_CONTENT_DIR, dir.path() / "content", std::filesystem::copy_options::recursive);
  std::ofstream(dir.path() / "content" / "scenes" / "StrayIcon.json") << R"({
    "objects": [{"include": "StageUI"},
      {"name": "Canvas", "size": [720, 1280], "components": [{"type": "Panel", "order": 0}], "children": [
        {"name": "Back", "position": [0, 100], "size": [300, 300], "components": [{"type": "Image"}]},
        {"name": "Front", "position": [0, 100], "size": [200, 200], "tag": "Kinko", "components": [{"type": "Image"}]},
        {"name": "Stray", "tag": "ItemStray", "position": [0, -200], "size": [100, 100], "components": [
          {"type": "Image"}, {"type": "ItemGet", "ItemChoice": "IconStray", "canvasItem": "CanvasItem",
           "ImageDialog": "DialogCanvas/ImageDialog", "DialogCanvas": "DialogCanvas"}]}]}],
    "templates": [{"name": "IconStray", "tag": "ItemStray", "size": [120, 120],
                   "components": [{"type": "Image"}, {"type": "DragAndDrop"}]}]})";
  e2e::RunOptions options;
  options.contentDir = (dir.path() / "content").string();
  const auto run = Play(
      "goto StrayIcon\nframes 1\ncall Canvas/Stray ItemGet.ItemGeting\nwait 0.3\n"
      "tap button:DialogManager.CLoseDialog\ndrag icon:ItemStray Canvas/Front\nwait 0.2\n"
      "expect active icon:ItemStray true\n",
      options);
  int stray = 0;
  for (const auto& e : run.Events()) stray += e == "log 該当なし";
  EXPECT_EQ(stray, 3) << run.Text();
}

}  // namespace

// One script per stage (tests/e2e/scripts), each losing and then winning its stage as a player would.
// The same scripts, run with the same seed before and after a change of the code, show whether the
// play changed: their transcripts are compared byte for byte.
class StageScriptTest : public ::testing::TestWithParam<int> {};

std::string ScriptOf(int stage) {
  return std::string(POMRIT_TEST_DATA_DIR) + "/../scripts/stage" + std::to_string(stage) + ".txt";
}

TEST_P(StageScriptTest, LosesAndWinsItsStage) {
  const std::string file = ScriptOf(GetParam());
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  e2e::RunOptions options;
  options.seed = 7;
  const auto run = Play(script, options);
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1")) << run.Text();
  EXPECT_TRUE(run.Has("pref CLEAR " + std::to_string(GetParam()))) << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1")) << run.Text();
}

// Every stage whose script exists: a stage's script is played the moment it lands. The last stage
// cannot be lost and ends in the clear scene instead of a panel: its own test plays its script.
std::vector<int> ScriptedStages() {
  std::vector<int> stages;
  for (int stage = 1; stage < 20; ++stage) {
    if (std::filesystem::exists(ScriptOf(stage))) stages.push_back(stage);
  }
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryScriptedStage, StageScriptTest, ::testing::ValuesIn(ScriptedStages()));
