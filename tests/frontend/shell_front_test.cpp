// The shell's persistent pieces and the how-to-play film, on the headless clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "frontend/asobikata_script.h"
#include "frontend/game_main_manager.h"
#include "frontend/scene_fader.h"
#include "frontend/shell_world.h"
#include "frontend/singleton_behaviour_fast.h"

namespace {

using shelltest::kPersistent;
using shelltest::Scene;
using shelltest::ShellWorld;

// A second user of the single-instance base, to see CheckInstance on its own.
class Solo : public pomrit::SingletonBehaviourFast<Solo> {
 public:
  // The same name is registered in RegisterProbes and written as the component's type in the scene
  // JSON; the three must agree for the scene to bring a Solo.
  static constexpr const char* kTypeName = "Solo";
};

// Notes the fader's cover when its scene starts.
struct StartNote {
  double time;
  float opacity;
};
// Global because the engine builds the probe from the scene and the test holds no pointer to it.
// It outlives each ShellWorld, so a test must clear it before it counts notes.
std::vector<StartNote> gStartNotes;

class CoverProbe : public engine::Component {
 public:
  void Start() override {
    auto* fader = pomrit::SceneFader::Find(engine());
    // An opacity of -1 marks a missing fader, so it can't be mistaken for a clear cover, which is
    // 0.
    gStartNotes.push_back({engine().time().time(), fader ? fader->opacity() : -1.0f});
  }
};

// Call it after the world is built and before Boot, since booting loads the first scene and that
// scene may already name these types.
void RegisterProbes(engine::Engine& engine) {
  engine.registry().Add<Solo>("Solo");
  engine.registry().Add<CoverProbe>("CoverProbe");
}

// One frame in seconds, taking the engine to run at 60 frames a second. Time tolerances are
// multiples of it: 1.5 frames is 0.025 s, enough for a step that lands one frame late.
constexpr double kFrame = 1.0 / 60;

// Both scenes carry the full persistent set, so each load brings a second manager, fader and music
// source that has to give way to the first.
TEST(MainManager, OneManagerAndOneMusicSourceHoweverOftenScenesBringCopies) {
  ShellWorld world({{"A", Scene(kPersistent)}, {"B", Scene(kPersistent)}}, "A");
  world.Boot();
  world.Frame();
  auto* first = pomrit::GameMainManager::Instance(world.engine());
  ASSERT_NE(first, nullptr);
  for (const char* next : {"B", "A", "B"}) {
    world.engine().LoadScene(next);
    // A requested scene loads at the end of the frame, so the second frame gives the newcomers
    // their turn to start and remove themselves.
    world.Frames(2);
    EXPECT_EQ(world.engine().FindObjectsOfType<pomrit::GameMainManager>().size(), 1u) << next;
    EXPECT_EQ(world.engine().FindObjectsOfType<pomrit::SceneFader>().size(), 1u) << next;
    EXPECT_EQ(pomrit::GameMainManager::Instance(world.engine()), first);
  }
  // Count matches by prefix; the trailing space keeps "music-stop" events out of this number.
  EXPECT_EQ(world.Count("music "), 1) << world.Dump();
  EXPECT_EQ(world.Count("music-stop"), 0) << world.Dump();
}

TEST(MainManager, StartBgmNeverRestartsPlayingMusicButRestartsAfterStop) {
  ShellWorld world({{"A", Scene(kPersistent)}}, "A");
  world.Boot();
  world.Frame();
  auto* manager = pomrit::GameMainManager::Instance(world.engine());
  ASSERT_NE(manager, nullptr);
  // The source has playOnAwake, so the music already runs from the boot. The single "music " event
  // counted below is that one, and both StartBGM calls add none.
  manager->StartBGM();
  manager->GetButtonSE();  // a one-shot over the music, not instead of it
  manager->StartBGM();
  EXPECT_EQ(world.Count("music "), 1);
  EXPECT_EQ(world.Count("sound GameMainManager ButtonSE"), 1);
  manager->StopBGM();
  manager->StartBGM();
  EXPECT_EQ(world.Count("music-stop"), 1);
  EXPECT_EQ(world.Count("music "), 2);
}

TEST(MainManager, WithoutTheTagNothingIsFoundAndTheManagerRemovesItself) {
  ShellWorld world({{"A", Scene(R"({ "name": "Manager", "components": [ { "type": "GameMainManager" },
                                      { "type": "AudioSource", "clip": "BGM", "loop": true, "playOnAwake": true } ] })")}},
                   "A");
  world.Boot();
  world.Frame();
  // The search covers inactive objects too, so a null here means the whole object is gone, not
  // merely hidden.
  EXPECT_EQ(world.engine().FindIncludingInactive("Manager"), nullptr);
  EXPECT_EQ(pomrit::GameMainManager::Instance(world.engine()), nullptr);
  EXPECT_GE(world.Count("log GameMainManager is not found"), 2);
  // The source asks for playOnAwake, yet nothing is heard, because the object goes before its
  // music starts.
  EXPECT_EQ(world.Count("music "), 0);
}

TEST(MainManager, CheckInstanceRemovesOnlyTheDuplicateComponent) {
  ShellWorld world(
      {{"A", Scene(R"({ "name": "One", "tag": "GameController", "components": [ { "type": "Solo" } ] },
                                   { "name": "Two", "tag": "GameController", "components": [ { "type": "Solo" } ] })")}},
      "A");
  RegisterProbes(world.engine());
  world.Boot();
  world.Frame();
  engine::GameObject* one = world.engine().Find("One");
  engine::GameObject* two = world.engine().Find("Two");
  // Both objects must still stand: unlike the manager without its tag, a duplicate here loses its
  // component and keeps its GameObject.
  ASSERT_TRUE(one && two);
  EXPECT_NE(one->GetComponent<Solo>(), nullptr);
  EXPECT_EQ(two->GetComponent<Solo>(), nullptr);
  EXPECT_EQ(Solo::Instance(world.engine()), one->GetComponent<Solo>());
}

// The fader, in both call forms: darken over the interval, load, brighten over the interval.
TEST(SceneFader, BothFormsDarkenLoadUnderFullCoverAndBrighten) {
  for (bool routineForm : {false, true}) {
    // Without this the second pass would also see the first pass's note, and the size check of 1
    // would fail.
    gStartNotes.clear();
    ShellWorld world({{"A", Scene(kPersistent)},
                      {"B", Scene(std::string(kPersistent) +
                                  R"(, { "name": "Probe", "components": [ { "type": "CoverProbe" } ] })")}},
                     "A");
    RegisterProbes(world.engine());
    world.Boot();
    world.Frames(3);
    auto* fader = pomrit::SceneFader::Find(world.engine());
    ASSERT_NE(fader, nullptr);
    const double t0 = world.now();
    // The fader runs the routine itself, being one of the objects that outlive the scene change; a
    // routine on an object of scene A would have its owner removed halfway.
    if (routineForm)
      fader->StartRoutine(fader->Transition("B", 0.5f));
    else
      fader->Request("B", 0.5f);
    EXPECT_TRUE(fader->fading());

    // Below any real opacity, so the first comparison passes.
    float last = -1;
    // The 2 s limit ends the loop if B never loads. TimeOf then gives -1 and the timing check
    // below fails instead of the test hanging.
    while (world.engine().activeSceneName() != "B" && world.now() < t0 + 2) {
      world.Frame();
      EXPECT_GE(fader->opacity(), last) << "darkens steadily";
      last = fader->opacity();
      // The cover lies over everything and takes no tap.
      auto drawn = world.engine().DrawList();
      ASSERT_FALSE(drawn.empty());
      // The list is in drawing order, so its last entry lies on top.
      EXPECT_EQ(drawn.back()->name(), "FadeCover");
      for (auto* hit : world.engine().RaycastAll({0, 0})) EXPECT_NE(hit->name(), "FadeCover");
    }
    const double loaded = world.TimeOf("scene B");
    EXPECT_NEAR(loaded - t0, 0.5, 1.5 * kFrame) << (routineForm ? "routine" : "request");
    // B's objects start in the frame after the load; only then has the probe written its note.
    world.Frame();
    ASSERT_EQ(gStartNotes.size(), 1u);
    EXPECT_FLOAT_EQ(gStartNotes[0].opacity, 1.0f) << "the new scene starts under full cover";

    while (fader->fading() && world.now() < t0 + 3) world.Frame();
    // Brightening is timed from the load, not from the request. The end is noticed only between
    // frames, hence the wider tolerance of 2.5 frames, about 0.042 s.
    EXPECT_NEAR(world.now() - loaded, 0.5, 2.5 * kFrame);
    EXPECT_FLOAT_EQ(fader->opacity(), 0.0f);
    EXPECT_EQ(pomrit::SceneFader::Find(world.engine()), fader) << "the first fader stays; B's copy went";
  }
}

// Three scenes A, B, C over the fader, booted on A and settled.
struct FaderWorld {
  ShellWorld world{{{"A", Scene(kPersistent)}, {"B", Scene(kPersistent)}, {"C", Scene(kPersistent)}}, "A"};
  pomrit::SceneFader* fader = nullptr;
  FaderWorld() {
    world.Boot();
    world.Frames(3);
    fader = pomrit::SceneFader::Find(world.engine());
  }
};

// Another scene is not refused; the same scene again (a second tap on a back button) joins the first.
TEST(SceneFader, ASecondRequestDuringAFadeIsNotRefused) {
  FaderWorld w;
  ShellWorld& world = w.world;
  ASSERT_NE(w.fader, nullptr);
  const double t0 = world.now();
  w.fader->Request("B", 0.5f);
  world.Seconds(0.2);
  w.fader->Request("C", 0.5f);
  // Ends 1.8 s after the first request. C is due at 0.7 s and its brightening at 1.2 s, so both
  // fades have finished by then.
  world.Seconds(1.6);
  const double b = world.TimeOf("scene B"), c = world.TimeOf("scene C");
  ASSERT_GT(b, 0) << world.Dump();
  ASSERT_GT(c, 0) << world.Dump();
  EXPECT_NEAR(b - t0, 0.5, 1.5 * kFrame);
  // C's half second runs from its own request at 0.2 s, so it loads at 0.7 s, 0.2 s after B. A
  // fade queued behind B's would come later.
  EXPECT_NEAR(c - b, 0.2, 1.5 * kFrame);
  EXPECT_EQ(world.engine().activeSceneName(), "C");
  EXPECT_FALSE(w.fader->fading());
}

TEST(SceneFader, ASecondRequestForTheSameSceneLoadsItOnce) {
  FaderWorld w;
  ShellWorld& world = w.world;
  ASSERT_NE(w.fader, nullptr);
  const double t0 = world.now();
  w.fader->Request("B", 0.5f);
  world.Seconds(0.2);
  w.fader->Request("B", 0.5f);
  world.Seconds(1.6);
  EXPECT_EQ(world.Count("scene B"), 1) << world.Dump();
  // Still 0.5 s after the first request: the repeated one neither restarts the darkening nor moves
  // the load to 0.7 s.
  EXPECT_NEAR(world.TimeOf("scene B") - t0, 0.5, 1.5 * kFrame);
  EXPECT_FALSE(w.fader->fading());
  EXPECT_FLOAT_EQ(w.fader->opacity(), 0.0f);
  // Once loaded, the scene may be asked for again.
  w.fader->Request("A", 0.5f);
  world.Seconds(0.1);
  // B is still the active scene, as A loads only 0.5 s after its request. This asks for B again,
  // to follow A by about 0.1 s.
  w.fader->Request("B", 0.5f);
  world.Seconds(1.6);
  EXPECT_EQ(world.engine().activeSceneName(), "B");
}

// --- the how-to-play film, on the game's own scene ------------------------------------------

class Film : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();  // the title
    world.engine().LoadScene("Asobikata");
    world.Frame();  // loads at the end of this frame
    ASSERT_EQ(world.engine().activeSceneName(), "Asobikata");
    // Taken once the load is done; the film's timetable is measured from here.
    sceneStart = world.now();
  }
  // Finds hidden objects as well, since the film switches many off. It throws on a missing path,
  // so callers can use the reference without a null check.
  engine::GameObject& Obj(const char* path) {
    engine::GameObject* o = world.engine().FindIncludingInactive(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    return *o;
  }
  // Runs to `t` seconds after the film's start (which is 1 s after the scene's).
  void FilmAt(double t) {
    while (world.now() < sceneStart + 1 + t - 1e-6) world.Frame();
  }
  static void ExpectAt(engine::Vec3 v, engine::Vec3 want, const char* what) {
    EXPECT_NEAR(v.x, want.x, 1e-3) << what;
    EXPECT_NEAR(v.y, want.y, 1e-3) << what;
    EXPECT_NEAR(v.z, want.z, 1e-3) << what;
  }

  ShellWorld world{ShellWorld::RealContent{}};
  double sceneStart = 0;
};

TEST_F(Film, KeepsItsTimetableAndLeavesToTheFirstStageOnAFirstViewing) {
  // Times given to FilmAt must rise through a test: the clock can't go back, and an earlier time
  // returns at once without running a frame.
  FilmAt(0.5);
  EXPECT_NEAR(Obj("Canvas/Comment1").localScale().x, 1, 1e-3);
  FilmAt(1.2);
  ExpectAt(Obj("Canvas/Hand").localScale(), {0.4f, 0.4f, 0.5f}, "hand presses at 1 s");
  FilmAt(3.2);
  ExpectAt(Obj("Canvas/Hand").localScale(), {0.5f, 0.5f, 0.5f}, "hand lifts at 1.5 s");
  ExpectAt(Obj("Canvas/Sample/Key").localPosition(), {-180, -340, 0}, "key moved down by 3 s");
  FilmAt(4.1);
  EXPECT_FALSE(Obj("Canvas/Comment1").activeSelf());
  FilmAt(6.5);
  EXPECT_FALSE(Obj("Canvas/Sample/Key").activeSelf());
  EXPECT_FALSE(Obj("Canvas/Sample/Kinko").activeSelf());
  FilmAt(7.5);
  ExpectAt(Obj("Canvas/Sample/Azi").localScale(), {0.5f, 0.5f, 1}, "fish shrank");
  ExpectAt(Obj("Canvas/Sample/Azi").localPosition(), {-110, -90, 0}, "fish in place");
  FilmAt(12.6);
  EXPECT_FALSE(Obj("Canvas/Hand").activeSelf());
  for (const char* shown :
       {"Canvas/Comment4_1", "Canvas/Comment4_2", "Canvas/UiHint", "Canvas/UiMenu", "Canvas/UiRight"})
    EXPECT_TRUE(Obj(shown).activeSelf()) << shown;
  // The viewing is not stored while the film still runs; the first write comes as it leaves.
  EXPECT_EQ(world.Count("pref ASOBIKATA"), 0);

  FilmAt(14.6);
  const double left = world.TimeOf("pref ASOBIKATA 1");
  // 15.5 s after the scene's start is 14.5 s of film, so the run to 14.6 just covers it.
  EXPECT_NEAR(left - sceneStart, 15.5, 1.5 * kFrame) << world.Dump();
  // The search begins at sceneStart to pass over earlier button sounds. The tiny tolerance demands
  // the same frame as the stored setting.
  EXPECT_NEAR(world.TimeOf("sound GameMainManager ButtonSE", sceneStart), left, 1e-9);
  world.Seconds(0.6);
  EXPECT_NE(world.TimeOf("scene GameScene1", left), -1) << world.Dump();
  EXPECT_EQ(world.engine().activeSceneName(), "GameScene1") << world.engine().lastLoadError();
}

TEST_F(Film, SkipPutsRunningMovesOnTheirEndsAndDropsTheRest) {
  FilmAt(4.5);  // the hand is halfway to the key in the bar
  world.engine().FindObjectOfType<pomrit::AsobikataScript>()->PushSkip();
  // No frame has run since PushSkip, so the hand must be put on its end within the call itself.
  ExpectAt(Obj("Canvas/Hand").localPosition(), {-160, -390, 0}, "hand on its end");
  EXPECT_NEAR(Obj("Canvas/Comment2").localScale().x, 1, 1e-3);
  world.Seconds(0.4);  // still fading out: the film's later steps must not run
  EXPECT_TRUE(Obj("Canvas/Sample/Key").activeSelf());
  ExpectAt(Obj("Canvas/Hand").localScale(), {0.5f, 0.5f, 0.5f}, "no press at 5 s");
  // Skipping stores the same 1 as watching to the end, so it counts as a viewing.
  EXPECT_EQ(world.engine().settings().GetInt("ASOBIKATA"), 1);
}

TEST_F(Film, SkipDuringTheFirstSecondMeansTheFilmNeverStarts) {
  world.Seconds(0.5);
  world.engine().FindObjectOfType<pomrit::AsobikataScript>()->PushSkip();
  world.Seconds(0.45);
  // Comment1 waits at scale zero until the film grows it to 1, which makes its scale a sign of
  // whether the film has begun.
  EXPECT_NEAR(Obj("Canvas/Comment1").localScale().x, 0, 1e-6);
  EXPECT_EQ(world.Count("pref ASOBIKATA 1"), 1);
}

}  // namespace
