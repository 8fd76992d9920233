// Lifecycle order, the Update Method rules, destruction at the end of the frame and safe handles.

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "probe.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe"}]},
  {"name": "B", "active": false, "components": [{"type": "Probe"}]}
]})";

class LifecycleTest : public EngineTest {
 protected:
  // The journal is reached through free functions and does not belong to the fixture. Taking it
  // empties it, so lines left by an earlier test cannot show up in this one's first comparison.
  void SetUp() override { TakeJournal(); }
};

TEST_F(LifecycleTest, AwakeForEveryComponentAtLoadThenStartBeforeTheFirstUpdateOfActiveOnes) {
  content.Scene("S", kTwoProbes);
  Start("S", RegisterProbe);
  ASSERT_TRUE(booted) << bootError;
  // Being inactive does not hold back Awake: B has it at load, before a single frame has run.
  EXPECT_THAT(TakeJournal(), ElementsAre("A Awake", "B Awake"));
  Frames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("A Start", "A Update 0", "A Update 1"));
  // The inactive object starts in the first frame it is active.
  eng->FindIncludingInactive("B")->SetActive(true);
  Frames(1);
  // B's Start comes ahead of A's update although A stands first in the scene: pending Starts run
  // before the frame's updates. B then counts from frame 2, the engine's frame number, not from 0.
  EXPECT_THAT(TakeJournal(), ElementsAre("B Start", "A Update 2", "B Update 2"));
}

// Made during an update: Awake at once, Start and Update from the next frame only.
class Spawner : public engine::Component {
 public:
  engine::Template spawn;
  void Update() override {
    // Frames count from 0, so this spawns once, in the second frame, when updates are already
    // under way.
    if (engine().time().frameCount() != 1) return;
    engine().Instantiate(spawn, gameObject());
    Journal().push_back("spawned");
  }
};

void RegisterSpawner(engine::ComponentRegistry& r) {
  RegisterProbe(r);
  r.Add<Spawner>("Spawner").Field("spawn", &Spawner::spawn);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAnUpdateStartNextFrame) {
  content.Scene("S", R"({
    "objects": [{"name": "Root", "components": [{"type": "Spawner", "spawn": "Copy"}]}],
    "templates": [{"name": "Copy", "position": [5, 6], "rotation": 30,
                   "components": [{"type": "Probe"}]}]})");
  Start("S", RegisterSpawner);
  ASSERT_TRUE(booted) << bootError;
  Frames(3);
  // The copy is made in frame 1. Its Awake is logged before "spawned", so it ran inside
  // Instantiate. There is no "Copy Update 1"; Start and the first update both fall in frame 2, the
  // last of the three.
  EXPECT_THAT(TakeJournal(), ElementsAre("Copy Awake", "spawned", "Copy Start", "Copy Update 2"));
  engine::GameObject* copy = eng->FindIncludingInactive("Root/Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->localEulerAngles(), (engine::Vec3{0, 0, 0}));  // copies come unrotated
  EXPECT_EQ(copy->localPosition(), (engine::Vec3{5, 6, 0}));
}

// Destroys its target during its update and checks what the frame still sees.
class Destroyer : public engine::Component {
 public:
  engine::ObjectRef target;
  double delay = 0;
  void Update() override {
    // Acts in the first frame only. The handle is tested before `*target`, since dereferencing an
    // empty one stops the program.
    if (engine().time().frameCount() != 0 || !target) return;
    engine().Destroy(*target, delay);
    // Reads the handle after Destroy was called: it still says yes, because even with a delay of 0
    // the object stays until the frame ends.
    Journal().push_back(std::string("still there: ") + (target ? "yes" : "no"));
  }
};

void RegisterDestroyer(engine::ComponentRegistry& r) {
  RegisterProbe(r);
  r.Add<Destroyer>("Destroyer").Field("target", &Destroyer::target).Field("delay", &Destroyer::delay);
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrameAndHandlesReadNone) {
  content.Scene("S", R"({"objects": [
    {"name": "Killer", "components": [{"type": "Destroyer", "target": "Victim"}]},
    {"name": "Victim", "components": [{"type": "Probe"}],
     "children": [{"name": "Child", "components": [{"type": "Probe", "logUpdates": false}]}]}
  ]})");
  Start("S", RegisterDestroyer);
  ASSERT_TRUE(booted) << bootError;
  engine::ObjectRef victim = eng->Find("Victim");
  engine::ComponentRef<Probe> child = eng->Find("Victim/Child")->GetComponent<Probe>();
  // Drops the Awake lines from loading, so the next comparison holds just the frame of the
  // destruction.
  TakeJournal();
  Frames(1);
  // The victim still updates in the frame of its destruction, then goes with its child.
  EXPECT_THAT(TakeJournal(), ElementsAre("Victim Start", "Child Start", "still there: yes", "Victim Update 0",
                                         "Victim OnDestroy", "Child OnDestroy"));
  EXPECT_FALSE(victim);
  EXPECT_FALSE(child);
  EXPECT_EQ(eng->FindIncludingInactive("Victim"), nullptr);
  // One more frame shows that nothing of the victim is left to update and that OnDestroy is not
  // called twice.
  Frames(1);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, DereferencingAHandleToSomethingGoneStopsWithAMessage) {
  // Reached through `*`, a gone handle would read null or freed memory: it stops the game by name.
  content.Scene("S", R"({"objects": [{"name": "Victim", "components": [{"type": "Probe"}]}]})");
  Start("S", RegisterDestroyer);
  ASSERT_TRUE(booted) << bootError;
  engine::ObjectRef victim = eng->Find("Victim");
  engine::ComponentRef<Probe> probe = victim->GetComponent<Probe>();
  eng->Destroy(*victim);
  Frames(1);
  // EXPECT_DEATH runs the statement in a child process and matches the text against its error
  // output, so this test carries on after each stop. A handle that never held an object gives the
  // same message as one whose object went.
  EXPECT_DEATH((void)*victim, "an object that is gone");
  EXPECT_DEATH((void)*probe, "a component that is gone");
  EXPECT_DEATH((void)*engine::ObjectRef(), "an object that is gone");
}

// While OnDestroy runs, the dying object and its children still stand.
class Watcher : public engine::Component {
 public:
  engine::ObjectRef child;
  void OnDestroy() override {
    // Looks three ways: by name through the hierarchy, through a handle stored earlier, and
    // through a handle made on the dying object during the call.
    Journal().push_back(std::string("child found: ") + (gameObject().Find("Child") ? "yes" : "no") +
                        ", handle: " + (child ? "yes" : "no") +
                        ", self: " + (engine::ObjectRef(gameObject()) ? "yes" : "no"));
  }
};

TEST_F(LifecycleTest, OnDestroySeesTheObjectAndItsChildren) {
  content.Scene("S", R"({"objects": [{"name": "Parent", "components": [{"type": "Watcher", "child": "Child"}],
                                      "children": [{"name": "Child"}]}]})");
  // The parent goes once by Destroy and once by a scene load, and both must give the same view.
  // Each round starts a new engine. The scene loaded again brings a new Parent, which adds no
  // line, as Watcher writes only in OnDestroy.
  for (bool sceneChange : {false, true}) {
    Start("S",
          [](engine::ComponentRegistry& r) { r.Add<Watcher>("Watcher").Field("child", &Watcher::child); });
    ASSERT_TRUE(booted) << bootError;
    TakeJournal();
    if (sceneChange)
      eng->LoadScene("S");
    else
      eng->Destroy(*eng->Find("Parent"));
    Frames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("child found: yes, handle: yes, self: yes")) << sceneChange;
  }
}

// Takes another object down with it.
class Chain : public engine::Component {
 public:
  engine::ObjectRef next;
  void OnDestroy() override {
    // Asks for another destruction while one is being carried out. The handle is tested first
    // because the next object may already be gone.
    if (next) engine().Destroy(*next);
  }
};

TEST_F(LifecycleTest, AnObjectDestroyedByAnotherOnesOnDestroyGoesInTheSameSweep) {
  content.Scene("S", R"({"objects": [
    {"name": "First", "components": [{"type": "Chain", "next": "Second"}]},
    {"name": "Second", "components": [{"type": "Image", "sprite": "rect"}, {"type": "Probe"}]}
  ]})");
  Start("S", [](engine::ComponentRegistry& r) {
    RegisterProbe(r);
    r.Add<Chain>("Chain").Field("next", &Chain::next);
  });
  ASSERT_TRUE(booted) << bootError;
  Frames(1);
  TakeJournal();
  eng->Destroy(*eng->Find("First"));
  Frames(1);
  // First is destroyed between frames, so frame 1 still runs in full and Second updates in it.
  // First's OnDestroy then asks for Second, which goes before the same RunFrame returns rather
  // than a frame later.
  EXPECT_THAT(TakeJournal(), ElementsAre("Second Update 1", "Second OnDestroy"));
  EXPECT_EQ(eng->FindIncludingInactive("Second"), nullptr);
  for (const engine::GameObject* o : eng->DrawList()) EXPECT_NE(o->name(), "Second") << "drawn after it went";
  Frames(1);
  EXPECT_TRUE(TakeJournal().empty()) << "no Update after the sweep that destroyed it";
}

TEST_F(LifecycleTest, DelayedDestructionWaitsOnTheGameClock) {
  content.Scene("S", R"({"objects": [
    {"name": "Killer", "components": [{"type": "Destroyer", "target": "Victim", "delay": 0.5}]},
    {"name": "Victim", "components": [{"type": "Probe", "logUpdates": false}]}
  ]})");
  Start("S", RegisterDestroyer);
  engine::ObjectRef victim = eng->Find("Victim");
  // Frame n runs at t = (n + 1)/60, so these 30 frames end at 30/60, short of the 31/60 at which
  // the victim is due. The 31st frame reaches it.
  Frames(30);  // destroy asked in frame 0 (t = 1/60), due at t = 0.5 + 1/60
  EXPECT_TRUE(victim);
  Frames(1);
  EXPECT_FALSE(victim);
}

TEST_F(LifecycleTest, FixedStepsFollowTheContentRateWhateverTheFrameRate) {
  struct Counter : engine::Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  content.Scene("S", R"({"objects": [{"name": "C"}]})");
  for (int fps : {60, 30, 144}) {
    Start("S", nullptr, fps);
    // Added directly by type, so it needs no registration, and before the first frame, so no fixed
    // step is missed.
    Counter& c = eng->Find("C")->AddComponent<Counter>();
    Frames(fps * 2);  // two seconds
    // Two seconds at the fixture's fixedStep of 0.02 make 100 steps. At 30 fps they are spread
    // over 60 frames, so some frames run more than one; at 144 fps over 288 frames, so many run
    // none.
    EXPECT_EQ(c.fixed, 100) << fps << " fps";
  }
}

TEST_F(LifecycleTest, ComponentDestroyLeavesTheObject) {
  content.Scene("S",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "logUpdates": false}]}]})");
  Start("S", RegisterProbe);
  engine::GameObject* a = eng->Find("A");
  engine::ComponentRef<Probe> probe = a->GetComponent<Probe>();
  // Given a component instead of an object, Destroy also waits for the end of the frame.
  // Afterwards the handle reads none and GetComponent gives null, while the object is still found
  // under its name.
  eng->Destroy(*probe);
  Frames(1);
  EXPECT_FALSE(probe);
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(eng->Find("A"), a);
}

}  // namespace
}  // namespace enginetest
