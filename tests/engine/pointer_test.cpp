// Hit testing order, clicks, refused presses, drags and the drop-before-end-drag order.

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine_fixture.h"
#include "probe.h"

namespace enginetest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Keeps the order of the objects, which is what the hit tests compare.
std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->name());
  return out;
}

// Layers out of hierarchy order, siblings overlapping, a hidden layer, an inactive object, a text that
// lets the pointer through and one that does not.
const char* kLayers = R"({"objects": [
  {"name": "Top", "components": [{"type": "Panel", "order": 5}], "size": [720, 1280],
   "children": [{"name": "TopImage", "size": [100, 100], "components": [{"type": "Image"}]}]},
  {"name": "Base", "size": [720, 1280], "components": [{"type": "Panel", "order": 0}, {"type": "Image", "sprite": "rect"}],
   "children": [
     {"name": "Back", "size": [300, 300], "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
     {"name": "Front", "size": [200, 200], "components": [{"type": "Image", "sprite": ""}],
      "children": [{"name": "Label", "size": [200, 200], "components": [{"type": "Text", "text": "x"}]},
                   {"name": "Catch", "size": [200, 200], "components": [{"type": "Text", "raycastTarget": true}]}]},
     {"name": "Off", "active": false, "size": [500, 500], "components": [{"type": "Image"}]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "Panel", "order": 9}],
   "children": [{"name": "HiddenImage", "size": [720, 1280], "components": [{"type": "Image"}]}]},
  {"name": "Loose", "size": [720, 1280], "components": [{"type": "Image"}]}
]})";

TEST_F(EngineTest, HitTestingReturnsEveryHitTopmostFirstInDrawOrder) {
  content.Scene("S", kLayers);
  Start("S");
  ASSERT_TRUE(booted) << bootError;
  // The point lies inside every sized object. The panel of order 5 comes before the one of order
  // 0, and Loose, which is in no panel, comes last. Inside a panel, children lie over their parent
  // and later siblings over earlier ones, so Catch precedes Front and Front precedes Back. Back is
  // hit although its colour is fully transparent. Label lets the pointer through, Top has no image
  // of its own, and Off and the Hidden layer are inactive.
  EXPECT_THAT(Names(eng->RaycastAll({0, 0})),
              ElementsAre("TopImage", "Catch", "Front", "Back", "Base", "Loose"));
  // At x = 120 the point is outside TopImage (half width 50) and Front (100) but still inside Back
  // (150).
  EXPECT_THAT(Names(eng->RaycastAll({120, 0})), ElementsAre("Back", "Base", "Loose"));
  // Raising an object within its layer brings it to the top of that layer only.
  eng->Find("Base/Back")->SetAsLastSibling();
  EXPECT_THAT(Names(eng->RaycastAll({0, 0})),
              ElementsAre("TopImage", "Back", "Catch", "Front", "Base", "Loose"));
}

TEST_F(EngineTest, HitTestingFollowsPositionScaleAndRotation) {
  content.Scene("S", R"({"objects": [
    {"name": "Parent", "position": [100, 0], "scale": [2, 2], "rotation": 90,
     "children": [{"name": "Bar", "position": [10, 0], "size": [100, 20], "components": [{"type": "Image"}]}]}]})");
  Start("S");
  engine::GameObject* bar = eng->Find("Parent/Bar");
  // Parent turned a quarter and doubled: the bar is centred on (100, 20), 40 wide and 200 tall.
  EXPECT_NEAR(bar->position().x, 100, 1e-4);
  // The local offset of 10 along x is doubled to 20 and turned to point up.
  EXPECT_NEAR(bar->position().y, 20, 1e-4);
  EXPECT_NEAR(bar->right().y, 1, 1e-6);
  // The bar covers x from 80 to 120 and y from -80 to 120, so the first point is inside and the
  // second is 5 too far right. Without the turn both answers would be the other way round.
  EXPECT_EQ(eng->RaycastAll({100, 115}).size(), 1u);
  EXPECT_EQ(eng->RaycastAll({125, 20}).size(), 0u);
  engine::Vec2 local;
  ASSERT_TRUE(bar->ScreenPointToLocalPoint({100, 120}, local));
  // The point is 100 above the bar's centre. Undoing the turn and the doubling makes that 50 along
  // the bar's own x axis, which is its right end.
  EXPECT_NEAR(local.x, 50, 1e-4);
  EXPECT_NEAR(local.y, 0, 1e-4);
  // A zero scale cannot be undone, so the conversion reports failure and the object cannot be hit,
  // even at its centre.
  bar->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(bar->ScreenPointToLocalPoint({100, 120}, local));
  EXPECT_TRUE(eng->RaycastAll({100, 20}).empty());
}

// Notes every pointer event it gets.
class Pointer : public engine::Component {
 public:
  bool destroyOnDrop = false;
  void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const engine::PointerEventData& e) override { Note("begin " + Pos(e)); }
  void OnDrag(const engine::PointerEventData& e) override {
    Note("drag " + Pos(e));
    // Following the pointer puts the object under it at release, which decides who receives the
    // drop in the tests below.
    gameObject().SetAnchoredPosition(e.position);  // follows the finger
  }
  void OnEndDrag(const engine::PointerEventData&) override { Note("end"); }
  void OnDrop(const engine::PointerEventData& e) override {
    // pointerDrag is the object being dragged, while this component belongs to the receiver; the
    // two can be the same object.
    Note("drop of " + e.pointerDrag->name());
    // Asked for while the release is still being handled, so OnEndDrag has yet to come for the
    // object.
    if (destroyOnDrop) engine().Destroy(*e.pointerDrag);
  }
  void Note(const std::string& what) { Journal().push_back(gameObject().name() + " " + what); }
  static std::string Pos(const engine::PointerEventData& e) {
    // The cast cuts off fractions, so whole coordinates read as "100,0" and not with six decimals.
    return std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y));
  }
};

void RegisterPointer(engine::ComponentRegistry& r) {
  RegisterProbe(r);
  r.Add<Pointer>("Pointer").Field("destroyOnDrop", &Pointer::destroyOnDrop);
}

class PointerTest : public EngineTest {
 protected:
  // Icon starts at the origin, with Target 200 to the right and Ok 200 to the left, none of them
  // overlapping. Ok's click runs the Take operation of the Probe on Sink, which logs no updates,
  // so a click shows up as the single line "Sink Take 7". The first frame is run and its entries
  // dropped before each test.
  void SetUp() override {
    TakeJournal();
    content.Scene("S", R"({"objects": [
      {"name": "Target", "position": [200, 0], "size": [100, 100], "components": [{"type": "Image"}, {"type": "Pointer"}]},
      {"name": "Ok", "position": [-200, 0], "size": [100, 100],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": {"target": "Sink", "type": "Probe", "op": "Take", "arg": 7}}]},
      {"name": "Sink", "position": [0, 500], "components": [{"type": "Probe", "logUpdates": false}]},
      {"name": "Icon", "size": [80, 80], "components": [{"type": "Image"}, {"type": "Pointer"}]}
    ]})");
    Start("S", RegisterPointer);
    ASSERT_TRUE(booted) << bootError;
    Frames(1);
    TakeJournal();
  }
  void Tap(engine::Vec2 down, engine::Vec2 up) {
    // Press and release are both queued before the frame and delivered in it, in this order.
    eng->input().PointerDown(down);
    eng->input().PointerUp(up);
    Frames(1);
  }
};

TEST_F(PointerTest, AClickIsAPressAndReleaseOnTheSameButton) {
  // The button covers x from -250 to -150 and y from -50 to 50, so the release is 10 off the press
  // but still on it.
  Tap({-200, 0}, {-190, 10});
  EXPECT_THAT(TakeJournal(), ElementsAre("Sink Take 7"));
  Tap({-200, 0}, {0, 300});  // released elsewhere
  EXPECT_TRUE(TakeJournal().empty());
  // Pressed on another object, or on empty space, and released over the button: no click of it.
  for (const engine::Vec2 from : {engine::Vec2{200, 0}, engine::Vec2{0, 300}}) {
    Tap(from, {-200, 0});
    // The journal need not be empty here: a press on Target is noted by Target's own Pointer. Only
    // the button's click must be missing.
    EXPECT_THAT(TakeJournal(), Not(Contains("Sink Take 7"))) << from.x << "," << from.y;
  }
  eng->Find("Ok")->GetComponent<engine::Button>()->interactable = false;
  Tap({-200, 0}, {-200, 0});
  EXPECT_TRUE(TakeJournal().empty()) << "a refused press does nothing";
  Tap({0, 0}, {0, 0});
  EXPECT_THAT(TakeJournal(), ElementsAre("Icon down", "Icon up", "Icon click"));
}

TEST_F(PointerTest, DragBeginsPastTheThresholdAndDropReachesTheReceiverBeforeEndDrag) {
  eng->input().PointerDown({0, 0});
  eng->input().PointerMove({5, 5});  // under the threshold
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Icon down"));
  eng->input().PointerMove({100, 0});
  eng->input().PointerMove({200, 0});
  Frames(1);
  // Both queued moves are delivered one by one, not merged into the last. The move that passes the
  // threshold gives the begin and also the first drag, at the same position.
  EXPECT_THAT(TakeJournal(), ElementsAre("Icon begin 100,0", "Icon drag 100,0", "Icon drag 200,0"));
  // The dragged icon lies over the target now, so it is the topmost drop receiver.
  eng->input().PointerUp({200, 0});
  Frames(1);
  // The release ends a drag, so no click follows the up.
  EXPECT_THAT(TakeJournal(), ElementsAre("Icon up", "Icon drop of Icon", "Icon end"));
}

TEST_F(PointerTest, DropGoesToTheTopmostReceiverAndTheDraggedObjectGoesAtTheEndOfTheFrame) {
  // The icon stays put while dragged (no receiver of its own above the target).
  eng->Find("Icon")->GetComponent<Pointer>()->SetEnabled(false);
  // Takes the drag events without moving the icon and has no OnDrop, so the search for a receiver
  // goes past the icon to Target. It notes no down or up, so those are missing from the journal
  // below.
  struct Dragged : engine::Component {
    void OnBeginDrag(const engine::PointerEventData&) override { Journal().push_back("begin"); }
    void OnEndDrag(const engine::PointerEventData& e) override {
      Journal().push_back(std::string("end, still here: ") + (e.pointerDrag ? "yes" : "no"));
    }
  };
  eng->Find("Icon")->AddComponent<Dragged>();
  eng->Find("Target")->GetComponent<Pointer>()->destroyOnDrop = true;
  engine::ObjectRef icon = eng->Find("Icon");
  eng->input().PointerDown({0, 0});
  // One move of 200 passes the threshold by itself, so the whole drag fits into one frame.
  eng->input().PointerMove({200, 0});
  eng->input().PointerUp({200, 0});
  Frames(1);
  // Target asks for the icon's destruction during the drop, yet the end of the drag still reaches
  // the icon with pointerDrag set. The handle below is empty once the frame is over.
  EXPECT_THAT(TakeJournal(), ElementsAre("begin", "Target drop of Icon", "end, still here: yes"));
  EXPECT_FALSE(icon);
}

}  // namespace
}  // namespace enginetest
