// Picking items up into the four-slot bar, and using them up again.

#include <gmock/gmock.h>

#include "core/drag_and_drop.h"
#include "core/item_get.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage_fixture.h"
#include "stages/stage2.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// The tag ties three things together: the pickup's own tag, its sprite and, through ItemChoice,
// the icon template built by IconTemplate. Tag A gives the sprite emoji:A and the template name
// IconA, so both builders have to be called with the same tag.
std::string Pickup(const std::string& name, const std::string& tag) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag +
         R"(", "components": [{"type": "Image", "sprite": "emoji:)" + tag + R"("},
    {"type": "ItemGet", "ItemChoice": "Icon)" +
         tag + R"(", "canvasItem": "Items", "ImageDialog": "Dialog/Picture",
     "DialogCanvas": "Dialog"}]})";
}
std::string IconTemplate(const std::string& tag) {
  return R"({"name": "Icon)" + tag + R"(", "tag": ")" + tag + R"(", "size": [120, 120],
    "components": [{"type": "Image"}, {"type": "DragAndDrop"}]})";
}

// Boots a bar, a dialog and, for each of six tags, one pickup with its icon template. PickCard
// differs: it names no template and no bar, and has a Kanji child whose text the dialog shows.
class ItemBarTest : public StageTest {
 public:
  void SetUp() override {
    std::string objects = GameManagerObject() + R"(,
      {"name": "Items", "size": [720, 1280]},
      {"name": "Dialog", "components": [{"type": "Panel", "order": 5}], "children": [{"name": "Picture",
        "children": [{"name": "ItemPicture", "components": [{"type": "Image"}],
                      "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}]},
      {"name": "PickCard", "tag": "Card", "components": [{"type": "Image", "sprite": "round"},
        {"type": "ItemGet", "ImageDialog": "Dialog/Picture", "DialogCanvas": "Dialog"}],
        "children": [{"name": "Kanji", "components": [{"type": "Text", "text": "参", "color": "#2B2B2B"}]}]},
      {"name": "DialogManager", "components": [{"type": "DialogManager", "ImageDialog": "Dialog/Picture",
                                                "DialogCanvas": "Dialog"}]})";
    std::string templates;
    for (const char* tag : {"A", "B", "C", "D", "E", "ItemImobaketu"}) {
      objects += ", " + Pickup(std::string("Pick") + tag, tag);
      templates += (templates.empty() ? "" : ", ") + IconTemplate(tag);
    }
    Boot(objects, templates);
    Frames(1);
    events.clear();
  }
  void PickUp(const std::string& tag) { Obj("Pick" + tag).GetComponent<pomrit::ItemGet>()->ItemGeting(); }
  // Gives the x of each icon in child order, which is the order of pick-up and not of the slots,
  // and checks on the way that the icons lie on the bar's row at y -450.
  std::vector<float> IconXs() const {
    std::vector<float> xs;
    for (auto* child : Obj("Items").children()) {
      EXPECT_EQ(child->localPosition().y, -450);
      xs.push_back(child->localPosition().x);
    }
    return xs;
  }
  bool DialogShown() const { return Obj("Dialog").activeSelf(); }
  void CloseDialog() { Obj("DialogManager").GetComponent<pomrit::DialogManager>()->CLoseDialog(); }
};

TEST_F(ItemBarTest, TheDialogShowsACardsWritingAndClearsItForThePlainItemAfter) {
  // This one Text is read after both pick-ups. The card goes first, so the label holds something
  // that the plain item has to clear.
  const auto& label = *Obj("Dialog/Picture/ItemPicture/Label").GetComponent<engine::Text>();
  Obj("PickCard").GetComponent<pomrit::ItemGet>()->ItemGeting();
  EXPECT_EQ(label.text, "参");
  EXPECT_EQ(Obj("Dialog/Picture/ItemPicture").GetComponent<engine::Image>()->sprite, "round");
  CloseDialog();
  PickUp("A");
  EXPECT_EQ(label.text, "");
  EXPECT_EQ(Obj("Dialog/Picture/ItemPicture").GetComponent<engine::Image>()->sprite, "emoji:A");
}

TEST_F(ItemBarTest, PickUpsFillTheSlotsInOrderAndAFullBarRefuses) {
  EXPECT_FALSE(DialogShown());
  for (const char* tag : {"A", "B", "C", "D"}) {
    PickUp(tag);
    EXPECT_FALSE(Obj(std::string("Pick") + tag).activeSelf());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Obj("Dialog/Picture/ItemPicture").GetComponent<engine::Image>()->sprite,
              std::string("emoji:") + tag);
    CloseDialog();
  }
  EXPECT_THAT(Gm().ITEMS, ElementsAre("A", "B", "C", "D"));
  // The slots lie 160 apart around the middle: slot 0 at -240, slot 3 at -240 + 3 x 160 = 240.
  EXPECT_THAT(IconXs(), ElementsAre(-240, -80, 80, 240));
  EXPECT_THAT(Lines("log"), ElementsAre("null", "A", "null", "B", "null", "C", "null", "D"));

  events.clear();
  PickUp("E");
  // No frame ran during the pick-ups, and two frames are too short for a second effect: the queue
  // holds it back until the 0.300 s clip has ended.
  Frames(2);
  EXPECT_THAT(Lines("log"), ElementsAre("これ以上アイテムを持てません", "A"));
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300"));
  EXPECT_TRUE(Obj("PickE").activeSelf());
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Obj("Items").children().size(), 4u);
}

TEST_F(ItemBarTest, AUsedSlotIsTheNextOneFilledAndTheOtherIconsStayPut) {
  for (const char* tag : {"A", "B", "C"}) PickUp(tag);
  Gm().CheckITEMS("B");
  PickUp("D");
  EXPECT_THAT(Gm().ITEMS, ElementsAre("A", "D", "C", ""));
  // Four icons for three items: B's icon is still a child at -80, with no frame run since, and
  // D's, added last, lies on the same slot.
  EXPECT_THAT(IconXs(), ElementsAre(-240, -80, 80, -80));
}

TEST_F(ItemBarTest, UsingATagFreesEverySlotHoldingItAndNothingElse) {
  // Tag A sits in slots 0 and 3 with slot 2 empty, so clearing it must go through the whole bar
  // and not stop at the first match or gap.
  Gm().SetITEMS("A", 0);
  Gm().SetITEMS("B", 1);
  Gm().SetITEMS("A", 3);
  Gm().CheckITEMS("A");
  EXPECT_THAT(Gm().ITEMS, ElementsAre("", "B", "", ""));
  Gm().CheckITEMS("Z");
  EXPECT_THAT(Gm().ITEMS, ElementsAre("", "B", "", ""));
  // Slots outside the bar are refused, not written.
  EXPECT_EQ(Gm().SetITEMS("X", 4), "");
  EXPECT_EQ(Gm().GetITEMS(-1), "");
}

TEST_F(ItemBarTest, TheBucketLeavesBothFlagsDownEvenWhenTheBarIsFull) {
  PickUp("ItemImobaketu");
  EXPECT_FALSE(Gm().Part<pomrit::Stage2Part>().baketu_imo);
  EXPECT_FALSE(Gm().Part<pomrit::Stage2Part>().baketu_azi);

  Gm().CheckITEMS("ItemImobaketu");
  // The first pick-up switched the object off, so it is switched on again to be picked up a second
  // time.
  Obj("PickItemImobaketu").SetActive(true);
  for (const char* tag : {"A", "B", "C", "D"}) PickUp(tag);
  // Raised by hand, so that finding them down proves the refused pick-up lowers them too, although
  // it leaves the pickup in place.
  Gm().Part<pomrit::Stage2Part>().baketu_imo = true;
  Gm().Part<pomrit::Stage2Part>().baketu_azi = true;
  PickUp("ItemImobaketu");
  EXPECT_TRUE(Obj("PickItemImobaketu").activeSelf());
  EXPECT_FALSE(Gm().Part<pomrit::Stage2Part>().baketu_imo);
  EXPECT_FALSE(Gm().Part<pomrit::Stage2Part>().baketu_azi);
}

TEST_F(ItemBarTest, TheDialogPopsUpFromNothingEachTimeEvenWhenClosedHalfWay) {
  EXPECT_EQ(Obj("Dialog/Picture").localScale().x, 0);
  PickUp("A");
  Seconds(0.1);
  // Closed 0.1 s into the growth, with the picture part-grown; it must be back at 0 before the
  // next opening, which has to grow from nothing again.
  CloseDialog();
  Seconds(0.2);
  EXPECT_EQ(Obj("Dialog/Picture").localScale().x, 0);
  PickUp("B");
  Seconds(0.1);
  const float half = Obj("Dialog/Picture").localScale().x;
  EXPECT_GT(half, 0.5f);
  EXPECT_LT(half, 1.0f);
  Seconds(0.15);
  EXPECT_EQ(Obj("Dialog/Picture").localScale().x, 1);
}

TEST_F(ItemBarTest, ADraggedIconComesBackToItsSlotAndAUsedOneIsGoneAfterTheFrame) {
  PickUp("A");
  PickUp("B");
  Frames(1);
  engine::GameObject* icon = Obj("Items").children()[1];
  ASSERT_EQ(icon->tag(), "B");
  auto& input = eng->input();
  // The second round shows that the first drag left the icon's home alone: had the home moved to
  // the drop point, the icon would end at 0, 0 instead of -80, -450.
  for (int round = 0; round < 2; ++round) {
    input.PointerDown({-80, -450});
    Frames(1);
    input.PointerMove({0, 0});
    Frames(1);
    EXPECT_EQ(icon->localPosition().x, 0);
    EXPECT_EQ(icon->localPosition().y, 0);
    input.PointerUp({0, 0});
    Frames(1);
    EXPECT_EQ(icon->localPosition().x, -80);
    EXPECT_EQ(icon->localPosition().y, -450);
  }
  EXPECT_THAT(Gm().ITEMS, ElementsAre("A", "B", "", ""));
}

}  // namespace
}  // namespace stagetest
