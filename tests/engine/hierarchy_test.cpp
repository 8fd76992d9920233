// The scene graph: activation through the hierarchy, reparenting, sibling order, world positions,
// persistence of a child, and the finders.

#include <gmock/gmock.h>

#include <functional>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const engine::GameObject& o) {
  std::vector<std::string> out;
  for (auto* c : o.children()) out.push_back(c->name());
  return out;
}

class HierarchyTest : public EngineTest {
 protected:
  // Layer is offset and doubled so that local and world positions differ, and B is inactive so
  // that the finders have something to skip.
  void SetUp() override {
    content.Scene("S", R"({"objects": [
      {"name": "Layer", "position": [100, 50], "scale": [2, 2],
       "children": [{"name": "A", "tag": "T"}, {"name": "B", "tag": "T", "active": false}, {"name": "C", "tag": "T"}]},
      {"name": "Other", "position": [-100, 0]}]})");
    Start("S");
    ASSERT_TRUE(booted) << bootError;
    layer = eng->Find("Layer");
  }
  engine::GameObject* layer = nullptr;
};

TEST_F(HierarchyTest, ActivationAndFinders) {
  EXPECT_EQ(eng->Find("B"), nullptr);
  EXPECT_NE(eng->FindIncludingInactive("Layer/B"), nullptr);
  // A, B and C all carry the tag, but B is inactive, which leaves two.
  EXPECT_EQ(eng->FindObjectsWithTag("T").size(), 2u);
  layer->SetActive(false);
  // The object's own flag stays as it was set; only the combined state follows the parent. That is
  // why the finders below miss A although nobody switched A off.
  EXPECT_TRUE(eng->FindIncludingInactive("A")->activeSelf());
  EXPECT_FALSE(eng->FindIncludingInactive("A")->activeInHierarchy());
  EXPECT_EQ(eng->FindWithTag("T"), nullptr);
  EXPECT_EQ(eng->Find("Layer/A"), nullptr);
}

// Persistent objects are looked through first, whichever became persistent last and whenever.
TEST_F(HierarchyTest, FindersSeePersistentObjectsFirst) {
  engine::GameObject& other = *eng->Find("Other");
  engine::GameObject& second = eng->CreateObject("Other");
  EXPECT_EQ(eng->Find("Other"), &other);
  eng->DontDestroyOnLoad(second);
  EXPECT_EQ(eng->Find("Other"), &second);
  eng->CreateObject("Kept", &other);
  engine::GameObject& child = eng->CreateObject("Kept", &second);
  EXPECT_EQ(eng->Find("Kept"), &child);
  EXPECT_EQ(eng->Find("Other/Kept"), &child);
  eng->Destroy(second);
  Frames(1);
  EXPECT_EQ(eng->Find("Other"), &other);
  EXPECT_EQ(eng->Find("Other/Kept")->parent(), &other);
  // A child of a scene object, made persistent, comes before the scene's own objects of its name.
  engine::GameObject* a = layer->Find("A");
  eng->CreateObject("A");
  eng->DontDestroyOnLoad(*a);
  EXPECT_EQ(eng->Find("A"), a);
}

TEST_F(HierarchyTest, SiblingIndexAndReparenting) {
  engine::GameObject* c = layer->Find("C");
  c->SetSiblingIndex(0);
  EXPECT_THAT(ChildNames(*layer), ElementsAre("C", "A", "B"));
  // An index past the end is clamped: with three children, 99 lands at 2.
  c->SetSiblingIndex(99);
  EXPECT_THAT(ChildNames(*layer), ElementsAre("A", "B", "C"));
  EXPECT_EQ(c->siblingIndex(), 2);

  // World position of A is the layer's (100, 50) plus twice its local position.
  engine::GameObject* a = layer->Find("A");
  a->SetLocalPosition({10, 10, 0});
  EXPECT_EQ(a->position(), (engine::Vec3{120, 70, 0}));
  a->SetParent(eng->Find("Other"), true);  // keeps its place on screen
  EXPECT_EQ(a->position(), (engine::Vec3{120, 70, 0}));
  // Other stands at (-100, 0) without scale, so world (120, 70) becomes local (120 + 100, 70).
  EXPECT_EQ(a->localPosition(), (engine::Vec3{220, 70, 0}));
  EXPECT_EQ(a->path(), "Other/A");
  layer->SetParent(a);  // fine: Layer is not under A
  a->SetParent(layer);  // refused: it would make a loop
  EXPECT_EQ(a->parent()->name(), "Other");
}

// World positions are read many times between moves: each read after a change anywhere above an
// object must see the change, however deep, and whichever way the change was made.
TEST_F(HierarchyTest, WorldPositionsFollowEveryChangeAbove) {
  engine::GameObject* a = layer->Find("A");
  engine::GameObject* other = eng->Find("Other");
  engine::GameObject& leaf = eng->CreateObject("Leaf", a);
  leaf.SetLocalPosition({1, 2, 0});
  struct Case {
    const char* change;
    std::function<void()> apply;
    engine::Vec3 leafWorld;
  };
  const Case cases[] = {
      {"as loaded", [] {}, {102, 54, 0}},
      {"the layer moves",
       [&] {
         layer->SetLocalPosition({0, 0, 0});
       },
       {2, 4, 0}},
      {"the layer grows",
       [&] {
         layer->SetLocalScale({3, 3, 1});
       },
       {3, 6, 0}},
      {"the layer turns a quarter",
       [&] {
         layer->SetLocalEulerAngles({0, 0, 90});
       },
       {-6, 3, 0}},
      {"the middle object is anchored",
       [&] {
         a->SetAnchoredPosition({1, 0});
       },
       {-6, 6, 0}},
      {"the middle object is placed in the world",
       [&] {
         a->SetPosition({10, 10, 0});
       },
       {4, 13, 0}},
      {"the middle object goes under another parent, keeping its place",
       [&] { a->SetParent(other, true); },
       {11, 12, 0}},
      {"the new parent moves",
       [&] {
         other->SetLocalPosition({0, 0, 0});
       },
       {111, 12, 0}},
      {"the middle object goes to the root", [&] { a->SetParent(nullptr); }, {111, 12, 0}},
      {"the leaf goes under the layer, keeping its place",
       [&] { leaf.SetParent(layer, true); },
       {111, 12, 0}},
      {"the layer turns back",
       [&] {
         layer->SetLocalEulerAngles({0, 0, 0});
       },
       {12, -111, 0}},
  };
  for (const Case& c : cases) {
    c.apply();
    const engine::Vec3 got = leaf.position();
    EXPECT_NEAR(got.x, c.leafWorld.x, 1e-4) << c.change;
    EXPECT_NEAR(got.y, c.leafWorld.y, 1e-4) << c.change;
    const engine::Vec3 right = leaf.right();
    EXPECT_NEAR(right.x * right.x + right.y * right.y, 1, 1e-4) << c.change;
  }
}

// What is kept between reads (the world transform, its axes, a parent's inverse for placing a child)
// must give the very bits that working it all out afresh gives, whatever came before: a move after a
// turn, a turn after a move, a child placed in the world under a parent that has since moved. Each step
// changes the chain root > middle > leaf, reads everything, and compares it with a twin chain built
// with the same local values and never read before.
TEST_F(HierarchyTest, KeptTransformsGiveTheBitsOfAFreshReadingAfterEveryChange) {
  engine::GameObject& root = eng->CreateObject("Root");
  engine::GameObject& middle = eng->CreateObject("Middle", &root);
  engine::GameObject& leaf = eng->CreateObject("Leaf", &middle);
  engine::GameObject& aside = eng->CreateObject("Aside");
  aside.SetLocalPosition({-40, 7, 0});
  aside.SetLocalEulerAngles({0, 0, 30});
  engine::GameObject* chain[] = {&root, &middle, &leaf};
  auto same = [](engine::Vec3 a, engine::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };

  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"the root moves",
       [&] {
         root.SetLocalPosition({10, 20, 0});
       }},
      {"the middle moves",
       [&] {
         middle.SetLocalPosition({3, -4, 0});
       }},
      {"the root turns after the middle moved",
       [&] {
         root.SetLocalEulerAngles({0, 0, 33});
       }},
      {"the leaf is anchored",
       [&] {
         leaf.SetAnchoredPosition({5, 6});
       }},
      {"the middle is placed in the world",
       [&] {
         middle.SetPosition({50, 60, 0});
       }},
      {"the root moves again",
       [&] {
         root.SetLocalPosition({-7, 2, 0});
       }},
      {"the leaf is placed in the world under a moved middle",
       [&] {
         leaf.SetPosition({1, 1, 0});
       }},
      {"the middle grows",
       [&] {
         middle.SetLocalScale({2, 0.5f, 1});
       }},
      {"the leaf is placed in the world again",
       [&] {
         leaf.SetPosition({-9, 4, 0});
       }},
      {"the middle turns, then moves",
       [&] {
         middle.SetLocalEulerAngles({0, 0, -71});
         middle.SetLocalPosition({8, 8, 0});
       }},
      {"the leaf moves, then the root turns",
       [&] {
         leaf.SetLocalPosition({2, 3, 0});
         root.SetLocalEulerAngles({0, 0, 120});
       }},
      {"the middle goes under the aside, keeping its place", [&] { middle.SetParent(&aside, true); }},
      {"the aside moves",
       [&] {
         aside.SetLocalPosition({0, -30, 0});
       }},
      {"the leaf is placed in the world under the aside's middle",
       [&] {
         leaf.SetPosition({12, 13, 0});
       }},
      {"the middle goes back to the root", [&] { middle.SetParent(&root); }},
      {"the root flattens",
       [&] {
         root.SetLocalScale({0, 1, 1});
       }},
      {"the leaf is placed under a flat root",
       [&] {
         leaf.SetPosition({5, 5, 0});
       }},
      {"the root is whole again and moves",
       [&] {
         root.SetLocalScale({1, 1, 1});
         root.SetLocalPosition({4, 4, 0});
       }},
  };
  int fresh = 0;
  for (const Step& step : steps) {
    step.apply();
    // A twin of the chain under a twin of its top, with nothing read yet.
    engine::GameObject* top = middle.parent() == &aside ? &aside : nullptr;
    engine::GameObject* twinParent = nullptr;
    if (top) {
      twinParent = &eng->CreateObject("TwinTop" + std::to_string(++fresh));
      twinParent->SetLocalPosition(top->localPosition());
      twinParent->SetLocalEulerAngles(top->localEulerAngles());
      twinParent->SetLocalScale(top->localScale());
    }
    std::vector<engine::GameObject*> twins;
    for (engine::GameObject* o : chain) {
      if (o == &root && top) continue;  // the root is not above the middle now
      engine::GameObject& twin = eng->CreateObject("Twin" + std::to_string(++fresh), twinParent);
      twin.SetLocalPosition(o->localPosition());
      twin.SetLocalEulerAngles(o->localEulerAngles());
      twin.SetLocalScale(o->localScale());
      twins.push_back(&twin);
      twinParent = &twin;
    }
    const std::size_t first = top ? 1 : 0;
    for (std::size_t i = 0; i < twins.size(); ++i) {
      const engine::GameObject& kept = *chain[first + i];
      const engine::GameObject& twin = *twins[i];
      EXPECT_TRUE(same(kept.position(), twin.position())) << step.change << ": " << kept.name();
      EXPECT_TRUE(same(kept.right(), twin.right())) << step.change << ": " << kept.name();
      EXPECT_TRUE(same(kept.up(), twin.up())) << step.change << ": " << kept.name();
      EXPECT_TRUE(same(kept.worldTransform().t, twin.worldTransform().t))
          << step.change << ": " << kept.name();
    }
    // Placing the leaf in the world goes through its parent's inverse.
    const engine::Vec3 before = leaf.localPosition();
    leaf.SetPosition({17, -3, 0});
    twins.back()->SetPosition({17, -3, 0});
    EXPECT_TRUE(same(leaf.localPosition(), twins.back()->localPosition())) << step.change;
    leaf.SetLocalPosition(before);
  }
}

// Roots going one a frame (a spawner's) leave no trace in the order of those that stay, however they
// are read: in a frame of their own or several at once, after the roots were reordered, reparented or
// added to. A model list says what the order must be.
TEST_F(HierarchyTest, RootsGoingOneAFrameLeaveTheOthersInOrder) {
  std::vector<std::string> model;
  for (const engine::GameObject* root : eng->RootObjects()) model.push_back(root->name());
  for (int i = 0; i < 12; ++i) {
    eng->CreateObject("R" + std::to_string(i));
    model.push_back("R" + std::to_string(i));
  }
  auto names = [&] {
    std::vector<std::string> out;
    for (const engine::GameObject* root : eng->RootObjects()) out.push_back(root->name());
    return out;
  };
  auto go = [&](const std::string& name) {
    eng->Destroy(*eng->Find(name));
    model.erase(std::find(model.begin(), model.end(), name));
  };
  struct Step {
    const char* what;
    std::function<void()> apply;
    bool readAfter;
  };
  const Step steps[] = {
      {"the first spawned goes", [&] { go("R0"); }, true},
      {"one in the middle goes, unread", [&] { go("R5"); }, false},
      {"the last goes, unread", [&] { go("R11"); }, false},
      {"another goes, then all three are read", [&] { go("R2"); }, true},
      {"a root is put first, and one goes",
       [&] {
         eng->Find("R9")->SetAsFirstSibling();
         model.erase(std::find(model.begin(), model.end(), "R9"));
         model.insert(model.begin(), "R9");
         go("R3");
       },
       true},
      {"a root goes under another and one goes",
       [&] {
         eng->Find("R7")->SetParent(eng->Find("R8"));
         model.erase(std::find(model.begin(), model.end(), "R7"));
         go("R4");
       },
       false},
      {"it comes back to the root, a new root is made and the first root goes",
       [&] {
         eng->FindIncludingInactive("R8/R7")->SetParent(nullptr);
         model.push_back("R7");
         eng->CreateObject("R12");
         model.push_back("R12");
         go("R9");
       },
       true},
      {"the new root goes", [&] { go("R12"); }, true},
  };
  for (const Step& step : steps) {
    step.apply();
    Frames(1);
    if (step.readAfter) {
      EXPECT_EQ(names(), model) << step.what;
    }
  }
  EXPECT_EQ(names(), model);
  for (const std::string& name : model) {
    const engine::GameObject* root = eng->FindIncludingInactive(name);
    ASSERT_NE(root, nullptr) << name;
    EXPECT_EQ(names()[static_cast<std::size_t>(root->siblingIndex())], name);
  }
}

TEST_F(HierarchyTest, APersistentChildMovesToTheRootAndSurvivesLoads) {
  engine::GameObject* a = layer->Find("A");
  a->SetLocalPosition({10, 0, 0});
  eng->DontDestroyOnLoad(*a);
  EXPECT_EQ(a->parent(), nullptr);
  // Losing the parent keeps the world position: 100 + 2 * 10 = 120 across, and the layer's 50 up.
  EXPECT_EQ(a->position(), (engine::Vec3{120, 50, 0}));
  // Handles turn false once their object is gone, so they can be asked after the load, when the
  // plain pointer to the old layer must no longer be used.
  engine::ObjectRef kept = a, gone = layer;
  eng->LoadScene("S");
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  // The reloaded scene brings a new A under a new Layer, so the check compares the object itself
  // and not its name.
  EXPECT_EQ(eng->RootObjects().front(), kept.get()) << "persistent objects come first";
}

TEST_F(HierarchyTest, ThePointerStateFollowsDeliveredEvents) {
  eng->input().PointerDown({5, 6});
  EXPECT_FALSE(eng->input().pointerHeld()) << "not delivered before the next frame";
  Frames(1);
  EXPECT_TRUE(eng->input().pointerHeld());
  EXPECT_EQ(eng->input().pointerPosition(), (engine::Vec2{5, 6}));
  eng->input().PointerUp({7, 8});
  Frames(1);
  EXPECT_FALSE(eng->input().pointerHeld());
}

}  // namespace
}  // namespace enginetest
