// The item bar played through the real binary: the got-item dialog put away by the next touch, a full
// bar, a drop that frees every slot of its tag, and an icon no rule knows.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::Play;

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
