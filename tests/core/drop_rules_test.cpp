// The drop rule table, row by row: what each item does on each target, and what nothing does.

#include "core/drop_rules.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "core/drag_and_drop.h"
#include "core/game_over_manager.h"
#include "stage_fixture.h"
#include "stages/stage16.h"
#include "stages/stage18.h"
#include "stages/stage19.h"
#include "stages/stage2.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every object that a rule's reaction touches, on one scene.
std::string RuleScene(const std::string& itemTag, const std::vector<std::string>& targetTags) {
  // The first argument adds fields to the GameManager component, each naming an object made below,
  // and the second puts the stage scripts on that same object, which is where Script<T>() looks
  // for them. A name changed on one side must change on the other.
  std::string objects = StageTest::GameManagerObject(
      R"("Stage2ImageImobaketu": "BucketImo", "Stage2ImageImobaketuAzi": "BucketAzi",
         "Stage3AnimeTurizao": "Rod", "Stage3ImageAzi": "Azi3", "Stage3ImageIkeHerf": "PondFront",
         "Stage4Kinko": "SafeDoor", "Stage7UIButton": "HiddenButton", "Stage8AnimeUsu": "Usu",
         "Stage8AnimeHachi": "Bee", "Stage8AnimeSaru": "Monkey", "Stage8AnimeAzi": "Azi8")",
      R"({"type": "Stage13", "KanziRi": "KanziRi", "KanziGaku": "KanziGaku", "KanziMairu": "KanziMairu"},
         {"type": "Stage16", "MiniHone": "MiniHone", "MiniHoneGona": "MiniHoneGona"},
         {"type": "Stage18", "Imo": "Imo18"}, {"type": "Stage19"})");
  // These start hidden so that a reaction which shows one can be told from the starting state.
  // SafeDoor is left out because its rule works the other way round: the door is active until the
  // key hides it.
  for (const char* hidden : {"BucketImo", "BucketAzi", "HiddenButton", "KanziRi", "KanziGaku", "KanziMairu",
                             "MiniHone", "MiniHoneGona"}) {
    objects += std::string(R"(, {"name": ")") + hidden + R"(", "active": false})";
  }
  objects += R"(, {"name": "Rod", "active": false, "components": [{"type": "Image"}]},
    {"name": "Azi3"}, {"name": "PondFront"}, {"name": "SafeDoor"}, {"name": "Bee"}, {"name": "Monkey"},
    {"name": "Azi8"}, {"name": "Usu", "components": [{"type": "GameOverManager"}]},
    {"name": "Imo18", "components": [{"type": "GameOverManager"}]})";
  // Targets are named by position and not by tag, so one tag can be given twice: {"Saru", "Saru"}
  // makes Target0 and Target1, both tagged Saru.
  for (std::size_t i = 0; i < targetTags.size(); ++i) {
    objects += R"(, {"name": "Target)" + std::to_string(i) + R"(", "tag": ")" + targetTags[i] +
               R"(", "size": [200, 200], "components": [{"type": "Image"}]})";
  }
  objects += R"(, {"name": "Items", "size": [720, 1280], "children": [
    {"name": "Icon", "tag": ")" +
             itemTag + R"(", "position": [80, -450], "size": [120, 120],
     "components": [{"type": "Image"}, {"type": "DragAndDrop"}]}]})";
  return objects;
}

// Drop() hands RunDropRules a hit list built by hand, so no pointer input is needed to reach the
// rules.
class DropRulesTest : public StageTest {
 public:
  // Puts the icon's tag in slot 1 (slot 0 holds something else) and releases it over the targets.
  void Drop(const std::string& itemTag, const std::vector<std::string>& targetTags) {
    // Boot makes a new engine, so nothing carries over from an earlier drop. Clearing the events
    // after the first frame leaves Lines() with only what follows the start of the scene.
    Boot(RuleScene(itemTag, targetTags));
    Frames(1);
    events.clear();
    // With slot 0 filled, a rule that cleared the first slot instead of the one holding the item
    // would be caught.
    Gm().SetITEMS("Other", 0);
    Gm().SetITEMS(itemTag, 1);
    if (itemTag == "ItemImobaketu") {
      // As the bucket's pick-up leaves them: it holds nothing.
      Gm().Part<pomrit::Stage2Part>().Set_baketu_imo(false);
      Gm().Part<pomrit::Stage2Part>().Set_baketu_azi(false);
    }
    // The icon comes first, so a drop on one target passes two hits. The rows that expect exactly
    // one message hold only if the icon's own tag adds none.
    std::vector<engine::GameObject*> hits{&Obj("Items/Icon")};
    for (std::size_t i = 0; i < targetTags.size(); ++i) hits.push_back(&Obj("Target" + std::to_string(i)));
    Obj("Items/Icon").GetComponent<pomrit::DragAndDrop>()->RunDropRules(hits);
  }
  bool Active(const std::string& name) const { return Obj(name).activeSelf(); }
  // Sounds wait in the controller's queue for a fixed step, so frames must run before one shows in
  // the trace. The call therefore moves the game on, and a check of the state right after the drop
  // has to come before it. The space after the clip name keeps it from matching a longer name that
  // begins the same way.
  bool Played(const std::string& clip) {
    Frames(3);
    for (const auto& s : Lines("sound")) {
      if (s.rfind("GameManager " + clip + " ", 0) == 0) return true;
    }
    return false;
  }
  // Stage eighteen's potato grows out of its smoke.
  bool PotatoGrows() {
    // The ItemBanana row calls this before it reads TovaliFlag, so it sees the flag three frames
    // later, while the ItemDanbel row reads the flag first, straight after the drop.
    Frames(3);
    return Obj("Imo18").localScale().x > 0;
  }
  pomrit::GameOverManager& Usu() const { return *Obj("Usu").GetComponent<pomrit::GameOverManager>(); }
  template <class T>
  T& Script() const {
    return *Obj("GameManager").GetComponent<T>();
  }
};

// An empty message means that nothing may be logged. The reacted function may advance frames, so
// it is called after the checks of slots, icon and log.
struct Row {
  std::string item, target, message;
  std::function<bool(DropRulesTest&)> reacted;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a Row would show as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.item << " on " << row.target;
}

class DropRowTest : public DropRulesTest, public ::testing::WithParamInterface<Row> {};

// Fourteen rows are written out and the loop adds thirty, 44 in all. Where one result could be
// mistaken for another, the reaction also checks that the other stayed away: ItemWaniKanzi must
// show KanziGaku and leave KanziRi and KanziMairu hidden.
std::vector<Row> AllRows() {
  using T = DropRulesTest;
  std::vector<Row> rows = {
      {"ItemImobaketu", "Stage2Azi", "",
       [](T& t) {
         return t.Active("BucketAzi") && !t.Active("BucketImo") &&
                t.Gm().Part<pomrit::Stage2Part>().baketu_azi;
       }},
      {"ItemImobaketu", "Imo", "",
       [](T& t) {
         return t.Active("BucketImo") && !t.Active("BucketAzi") &&
                t.Gm().Part<pomrit::Stage2Part>().baketu_imo && !t.Gm().Part<pomrit::Stage2Part>().baketu_azi;
       }},
      {"ItemTurizao", "Ike", "", [](T& t) { return t.Active("Rod"); }},
      {"ItemKeyTrue", "Kinko", "", [](T& t) { return !t.Active("SafeDoor") && t.Played("OPENKEY"); }},
      {"ItemButton", "ButtonAtari", "", [](T& t) { return t.Active("HiddenButton") && t.Played("GETSE"); }},
      {"ItemUsu", "Saru", "USU", [](T& t) { return t.Usu().STOPRENDA && !t.Played("GARVIXSE"); }},
      {"ItemHachi", "Saru", "HACHI", [](T& t) { return !t.Usu().STOPRENDA && t.Played("GARVIXSE"); }},
      {"ItemWaniKanzi", "Sakanahen", "Wani",
       [](T& t) { return t.Active("KanziGaku") && !t.Active("KanziRi") && !t.Active("KanziMairu"); }},
      {"ItemAsariKanzi", "Sakanahen", "Asari",
       [](T& t) { return t.Active("KanziRi") && !t.Active("KanziGaku") && !t.Active("KanziMairu"); }},
      {"ItemAziKanzi", "Sakanahen", "Azi",
       [](T& t) { return t.Active("KanziMairu") && !t.Active("KanziRi") && !t.Active("KanziGaku"); }},
      {"Hone", "SCP914", "Hone",
       [](T& t) {
         // The machine is busy at once; what went in shows when its run starts, on the next frame.
         const bool busy = t.Script<pomrit::Stage16>().ChangeFlag;
         t.Frames(1);
         return busy && t.Active("MiniHone") && !t.Active("MiniHoneGona");
       }},
      {"Hone_Gona", "SCP914", "Hone_Gona",
       [](T& t) {
         // The machine is busy at once; what went in shows when its run starts, on the next frame.
         const bool busy = t.Script<pomrit::Stage16>().ChangeFlag;
         t.Frames(1);
         return busy && t.Active("MiniHoneGona") && !t.Active("MiniHone");
       }},
      {"ItemDanbel", "TOVALI", "Danbel",
       [](T& t) { return t.Script<pomrit::Stage18>().TovaliFlag == 2 && !t.PotatoGrows(); }},
      {"ItemBanana", "TOVALI", "Banana",
       [](T& t) { return t.PotatoGrows() && t.Script<pomrit::Stage18>().TovaliFlag == 1; }},
  };
  // Ten digits on three boxes. With d = 7 and box = 2 the row is Number7 on HitNumber_2 with the
  // message "BOX2 7".
  for (int d = 0; d <= 9; ++d) {
    for (int box = 1; box <= 3; ++box) {
      const std::string digit = std::to_string(d);
      // The captures are copies because the function runs after the loop variables are gone.
      rows.push_back({"Number" + digit, "HitNumber_" + std::to_string(box),
                      "BOX" + std::to_string(box) + " " + digit, [box, digit](T& t) {
                        auto& s = t.Script<pomrit::Stage19>();
                        const std::optional<std::string> boxes[3] = {s.SEIKAI_NUMBER1, s.SEIKAI_NUMBER2,
                                                                     s.SEIKAI_NUMBER3};
                        // The box dropped on must hold the digit and the other two must still be
                        // unset, which is nullopt and not an empty string.
                        for (int b = 1; b <= 3; ++b) {
                          if (boxes[b - 1] != (b == box ? std::optional(digit) : std::nullopt)) return false;
                        }
                        return true;
                      }});
    }
  }
  return rows;
}

TEST_P(DropRowTest, UsesTheItemUpWritesItsMessageAndReacts) {
  const Row& row = GetParam();
  Drop(row.item, {row.target});
  EXPECT_EQ(Gm().GetITEMS(1), "");
  EXPECT_EQ(Gm().GetITEMS(0), "Other");
  // Destruction is deferred, so the icon can still be looked up here. This must stay ahead of
  // row.reacted, which may run frames; after those Obj() would dereference a null result.
  EXPECT_TRUE(Obj("Items/Icon").destroying());
  if (row.message.empty()) {
    EXPECT_THAT(Lines("log"), IsEmpty());
  } else {
    EXPECT_THAT(Lines("log"), ElementsAre(row.message));
  }
  EXPECT_TRUE(row.reacted(*this));
  Frames(1);
  // The lookup goes to the engine directly because the expected result is null.
  EXPECT_EQ(eng->FindIncludingInactive("Items/Icon"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, DropRowTest, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so tags used in rows have to keep to those characters.
                           return info.param.item + "_on_" + info.param.target;
                         });

// Ike, Saru and TOVALI have rules for other items, so a known item and a known target are not
// enough: the pair itself must be in the table.
TEST_F(DropRulesTest, AKnownItemOverTheWrongTargetsDoesNothing) {
  Drop("ItemKeyTrue", {"Ike", "Saru", "TOVALI", "Untagged"});
  EXPECT_THAT(Lines("log"), IsEmpty());
  EXPECT_EQ(Gm().GetITEMS(1), "ItemKeyTrue");
  EXPECT_FALSE(Obj("Items/Icon").destroying());
  EXPECT_TRUE(Active("SafeDoor"));
}

TEST_F(DropRulesTest, AnIconOutsideTheTableSaysSoOncePerHit) {
  // The icon itself is one of the three hits.
  Drop("ItemSomethingElse", {"Kinko", "Saru"});
  EXPECT_THAT(Lines("log"), ElementsAre("該当なし", "該当なし", "該当なし"));
  EXPECT_EQ(Gm().GetITEMS(1), "ItemSomethingElse");
  EXPECT_TRUE(Active("SafeDoor"));
}

// The first hit already uses the item up and marks the icon for destruction, yet the second still
// reacts, so the loop over hits does not stop at a match.
TEST_F(DropRulesTest, EveryMatchingHitRunsItsRule) {
  Drop("ItemHachi", {"Saru", "Saru"});
  EXPECT_THAT(Lines("log"), ElementsAre("HACHI", "HACHI"));
}

TEST_F(DropRulesTest, OnlyTheTwentyThreeItemTagsAreItems) {
  // The rows above are checked against the game's own table, so a rule missing from either fails.
  std::set<std::pair<std::string, std::string>> tested, inGame;
  // Sets hide duplicates, so the sizes of the two lists are compared as well: a rule entered twice
  // in the game's table would give 45 against 44.
  for (const auto& row : AllRows()) tested.emplace(row.item, row.target);
  std::set<std::string> items, targets;
  engine::ComponentRegistry registry;
  pomrit::RegisterCoreComponents(registry);
  pomrit::RegisterStageComponents(registry);
  const auto& rules = pomrit::DropRules(registry);
  for (const pomrit::DropRule& rule : rules) {
    inGame.emplace(rule.item, rule.target);
    items.insert(rule.item);
    targets.insert(rule.target);
  }
  EXPECT_EQ(tested, inGame);
  EXPECT_EQ(AllRows().size(), rules.size()) << "each rule once";
  EXPECT_EQ(items.size(), 23u);
  EXPECT_EQ(targets.size(), 12u);
  for (const auto& item : items) EXPECT_TRUE(pomrit::IsItemTag(registry, item)) << item;
  // Number0 to Number9 are items, so Number10 shows that tags are compared whole and not by
  // prefix. The empty string is what a used-up slot reads as, and it must not count as an item.
  EXPECT_FALSE(pomrit::IsItemTag(registry, "Number10"));
  EXPECT_FALSE(pomrit::IsItemTag(registry, ""));
}

}  // namespace
}  // namespace stagetest
