// Scene loads: deferred to the end of the frame, persistence, failed loads, the scene trace.

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "probe.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Asks for a scene load during its update, once, and notes what is active right after.
class Loader : public engine::Component {
 public:
  std::string scene;
  void Update() override {
    if (scene.empty()) return;
    engine().LoadScene(scene);
    Journal().push_back("asked; active " + engine().activeSceneName());
    scene.clear();
  }
};

// Keeps itself across loads; a copy brought by a later scene removes its own object in Awake.
class Keeper : public engine::Component {
 public:
  void Awake() override {
    for (Keeper* k : engine().FindObjectsOfType<Keeper>(true)) {
      if (k != this && !k->destroying()) {
        engine().Destroy(gameObject());
        return;
      }
    }
    engine().DontDestroyOnLoad(gameObject());
  }
};

void Register(engine::ComponentRegistry& r) {
  RegisterProbe(r);
  r.Add<Loader>("Loader").Field("scene", &Loader::scene);
  r.Add<Keeper>("Keeper");
}

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    TakeJournal();
    content.Prefab("Manager", R"({"objects": [
      {"name": "Manager", "tag": "GameController", "components": [{"type": "Keeper"}, {"type": "Probe", "logUpdates": false}]}]})");
    content.Scene("One", R"({"objects": [
      {"include": "Manager"},
      {"name": "Switch", "components": [{"type": "Loader", "scene": "Two"}]},
      {"name": "OldThing", "components": [{"type": "Probe"}]}]})");
    content.Scene("Two", R"({"objects": [
      {"include": "Manager"},
      {"name": "NewThing", "components": [{"type": "Probe"}]}]})");
  }
};

TEST_F(SceneTest, LoadHappensAfterTheFrameAndKeepsOnlyPersistentObjects) {
  Start("One", Register);
  ASSERT_TRUE(booted) << bootError;
  engine::ObjectRef manager = eng->FindWithTag("GameController");
  TakeJournal();
  Frames(1);
  // The old scene still updates in the frame of the request; the load comes after.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Manager Start", "OldThing Start", "asked; active One", "OldThing Update 0",
                          "OldThing OnDestroy", "Manager Awake", "NewThing Awake", "Manager OnDestroy"));
  EXPECT_EQ(eng->activeSceneName(), "Two");
  EXPECT_THAT(trace.OfKind("scene"), ElementsAre("scene One", "scene Two"));
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("NewThing Start", "NewThing Update 1"));
  // Exactly one manager: the first one.
  EXPECT_EQ(eng->FindObjectsWithTag("GameController").size(), 1u);
  EXPECT_EQ(eng->FindWithTag("GameController"), manager.get());
  EXPECT_EQ(eng->Find("OldThing"), nullptr);
}

// A script's goto and a fader's own load landing in the same frame: the goto always wins, whichever
// was asked for first.
TEST_F(SceneTest, ALoadAskedLastComesAfterTheGamesOwnLoadOfThatFrame) {
  content.Scene("Three", R"({"objects": [{"include": "Manager"}]})");
  Start("One", Register);
  ASSERT_TRUE(booted) << bootError;
  eng->LoadSceneLast("Three");  // before the frame in which Switch asks for Two
  Frames(1);
  EXPECT_EQ(eng->activeSceneName(), "Three");
  EXPECT_THAT(trace.OfKind("scene"), ElementsAre("scene One", "scene Two", "scene Three"));
  EXPECT_FALSE(eng->loadPending());
}

TEST_F(SceneTest, AFailingLoadLogsAndStaysOnThePreviousScene) {
  content.Scene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  content.Scene("One", R"({"objects": [
      {"name": "Switch", "components": [{"type": "Loader", "scene": "Broken"}]},
      {"name": "OldThing", "components": [{"type": "Probe", "logUpdates": false}]}]})");
  Start("One", Register);
  ASSERT_TRUE(booted) << bootError;
  Frames(2);
  EXPECT_EQ(eng->activeSceneName(), "One");
  EXPECT_NE(eng->Find("OldThing"), nullptr);
  EXPECT_THAT(eng->lastLoadError(), HasSubstr("unknown component type 'Nope'"));
  EXPECT_THAT(trace.OfKind("log").back(), HasSubstr("scenes/Broken.json: object 'X'"));
  // A scene that does not exist is refused the same way.
  eng->LoadScene("Missing");
  Frames(1);
  EXPECT_EQ(eng->activeSceneName(), "One");
  EXPECT_THAT(eng->lastLoadError(), HasSubstr("no scene 'Missing'"));
  EXPECT_FALSE(eng->SceneExists("../scenes/One"));
}

TEST_F(SceneTest, ReloadingTheSameSceneStartsItAfresh) {
  Start("Two", Register);
  engine::ObjectRef first = eng->Find("NewThing");
  eng->LoadScene("Two");
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(eng->Find("NewThing"), nullptr);
  EXPECT_EQ(eng->FindObjectsWithTag("GameController").size(), 1u);
}

TEST_F(SceneTest, BootReportsAMissingFirstScene) {
  Start("Nowhere", Register);
  EXPECT_FALSE(booted);
  EXPECT_THAT(bootError, HasSubstr("no scene 'Nowhere'"));
}

}  // namespace
}  // namespace enginetest
