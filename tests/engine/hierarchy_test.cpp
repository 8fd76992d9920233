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
  EXPECT_EQ(eng->FindObjectsWithTag("T").size(), 2u);
  layer->SetActive(false);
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
  c->SetSiblingIndex(99);
  EXPECT_THAT(ChildNames(*layer), ElementsAre("A", "B", "C"));
  EXPECT_EQ(c->siblingIndex(), 2);

  // World position of A is the layer's (100, 50) plus twice its local position.
  engine::GameObject* a = layer->Find("A");
  a->SetLocalPosition({10, 10, 0});
  EXPECT_EQ(a->position(), (engine::Vec3{120, 70, 0}));
  a->SetParent(eng->Find("Other"), true);  // keeps its place on screen
  EXPECT_EQ(a->position(), (engine::Vec3{120, 70, 0}));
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

TEST_F(HierarchyTest, APersistentChildMovesToTheRootAndSurvivesLoads) {
  engine::GameObject* a = layer->Find("A");
  a->SetLocalPosition({10, 0, 0});
  eng->DontDestroyOnLoad(*a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->position(), (engine::Vec3{120, 50, 0}));
  engine::ObjectRef kept = a, gone = layer;
  eng->LoadScene("S");
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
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
