// The scene-object shortcuts on a real engine, stepped frame by frame on its headless clock.

#include "engine/anim/anim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/store/memory_storage.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "tween/runner.h"

namespace {

namespace anim = engine::anim;
using engine::Vec3;

// A script whose scene-start step the test fills in, so animations are made from inside a frame.
class Script : public engine::Component {
 public:
  // Static because the engine creates the component itself from Room.json, so a test has no
  // instance to hand its function to. It is empty by default, and then the Director does nothing
  // on start.
  static inline std::function<void(Script&)> onStart;
  void Start() override {
    if (onStart) onStart(*this);
  }
};

// Gives the tests a private copy of a one-room game. SetUp builds the engine but leaves booting to
// the test, since a test that fills Script::onStart has to do so before Boot. Game time then
// advances only through Frames and RunTo.
class Anim : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("pomrit_anim_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, so the engine sees only
    // the files written below.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "content/scenes");
    std::ofstream(dir_ / "content/game.json") << R"({"firstScene": "Room"})";
    std::ofstream(dir_ / "content/scenes/Room.json") << R"({"objects": [
      {"name": "Director", "components": [{"type": "Script"}]},
      {"name": "Penguin", "position": [290, -50], "components": [{"type": "Image", "color": [1, 0.5, 0.25, 0]}]},
      {"name": "Monkey"}
    ]})";
    engine::EngineConfig config;
    config.contentDir = dir_ / "content";
    config.dataDir = dir_ / "data";
    config.storage = std::make_shared<engine::MemoryStorage>();
    engine_ = std::make_unique<engine::Engine>(config);
    // Has to come before Boot, which builds the Room, whose Director names this component type.
    engine_->registry().Add<Script>("Script");
  }
  void TearDown() override {
    // The function captures locals of the finished test body by reference. It is cleared before
    // the engine goes, so neither the shutdown nor the next test can call into them.
    Script::onStart = nullptr;
    // The engine goes before the directory it was configured with is deleted.
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Boot() {
    std::string error;
    ASSERT_TRUE(engine_->Boot(&error)) << error;
  }
  // Dereferences the lookup directly, so the name must exist in the current scene. After a scene
  // change, call it again rather than keep the old reference.
  engine::GameObject& Obj(const char* name) { return *engine_->FindIncludingInactive(name); }
  double Now() const { return engine_->time().time(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }
  // Runs frames until game time reaches `t` (a frame's time is a multiple of 1/60).
  void RunTo(double t) {
    while (Now() < t - 1e-9) engine_->RunFrame();
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(Anim, DelayedCallsAndStepsLandOnTheirFrameOfGameTime) {
  // The -1 marks "never ran", which the check on started relies on before the differences are
  // compared.
  double started = -1, called = -1, moved = -1, jumpedAt = -1;
  Script::onStart = [&](Script& s) {
    started = s.engine().time().time();
    anim::DelayedCall(s, 1.4, [&] { called = Now(); });
    auto& penguin = Obj("Penguin");
    anim::Play(penguin, anim::MoveLocalX(penguin, -360, 0.3).OnComplete([&] { moved = Now(); }));
    anim::Sequence(s).InsertCallback(1, [&] { jumpedAt = Now(); });
  };
  Boot();
  RunTo(2);
  ASSERT_GE(started, 0);
  // Times are taken relative to the frame Start ran in. The delays are whole frame counts (1.4 s
  // is 84, 0.3 s is 18, 1 s is 60), so they can be hit exactly rather than on the next frame
  // after.
  EXPECT_NEAR(called - started, 1.4, 1e-9);
  EXPECT_NEAR(moved - started, 0.3, 1e-9);
  EXPECT_NEAR(jumpedAt - started, 1.0, 1e-9);
  EXPECT_EQ(Obj("Penguin").localPosition(), (Vec3{-360, -50, 0})) << "only x moves";
}

TEST_F(Anim, ShortcutsMoveWhatTheyNameAndEndExactly) {
  Boot();
  auto& penguin = Obj("Penguin");
  auto& monkey = Obj("Monkey");
  auto& image = *penguin.GetComponent<engine::Image>();
  monkey.SetLocalEulerAngles({0, 0, 350});
  anim::MoveLocalY(penguin, 145, 1, tween::Ease::OutCubic).Play();
  anim::ScaleTo(penguin, {0.6f, 0.5f, 1}, 0.1).Play();
  anim::Play(penguin, anim::FadeImage(image, 1, 0.5));
  anim::RotateTo(monkey, {0, 0, 10}, 0.5, tween::Ease::Linear).Play();
  Frames(16);  // start frame + 15 frames = 0.25 s
  // The short way from 350 to 10 is +20 degrees, so half of the linear turn reads 360, not wrapped
  // to 0. The long way would read 180 here.
  EXPECT_NEAR(monkey.localEulerAngles().z, 360, 1e-3) << "through 0, not back through 180";
  // 76 frames in all put the clock 1.25 s past the start, beyond the longest tween of 1 s, so the
  // ends can be compared exactly.
  Frames(60);
  EXPECT_EQ(penguin.localPosition(), (Vec3{290, 145, 0}));
  EXPECT_EQ(penguin.localScale(), (Vec3{0.6f, 0.5f, 1}));
  EXPECT_EQ(image.color, (engine::Color{1, 0.5f, 0.25f, 1})) << "a fade changes the alpha only";
  EXPECT_EQ(monkey.localEulerAngles(), (Vec3{0, 0, 10}));
}

TEST_F(Anim, JumpsPunchesAndPathsEndWhereTheyShould) {
  Boot();
  auto& penguin = Obj("Penguin");
  auto& monkey = Obj("Monkey");
  monkey.SetLocalPosition({5, 7, 0});
  anim::Jump(penguin, {290, -160, 0}, 100, 2, 2, tween::Ease::OutCubic).Play();
  anim::PunchRotation(monkey, {0, 0, 10}, 2.1, 100, 1).Play();
  anim::PunchPosition(monkey, {50, 0, 0}, 1, 50, 1, true).Play();
  Frames(30);
  // -160 is the landing height, so the penguin must still be above it about half a second into the
  // 2 s jump.
  EXPECT_GT(penguin.localPosition().y, -160);
  // The position punch was made with its last argument true, which keeps it on whole units. A cast
  // to int and back changes nothing only if x is whole, and its start of 5 is whole too.
  EXPECT_EQ(monkey.localPosition().x, static_cast<float>(static_cast<int>(monkey.localPosition().x)));
  // 150 frames reach about 2.48 s, past the longest of the three, the 2.1 s rotation punch. Both
  // punches must then be back at the values they started from.
  Frames(120);
  EXPECT_EQ(penguin.localPosition(), (Vec3{290, -160, 0}));
  EXPECT_EQ(monkey.localEulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_EQ(monkey.localPosition(), (Vec3{5, 7, 0}));

  // The monkey stands at z 0 while the path points have z 1, so it begins one unit away from the
  // first point. After 60 frames it has left that short stretch and z must be exactly 1.
  monkey.SetLocalPosition({-360, -388, 0});
  anim::LocalPath(monkey, {{-360, -388, 1}, {-100, -100, 1}, {-360, -21, 1}}, 2).Play();
  Frames(60);
  EXPECT_GT(monkey.localPosition().y, -388);
  EXPECT_EQ(monkey.localPosition().z, 1);
  // With the 60 before, this makes 121 frames: the start frame plus 120 steps, which is the full 2
  // s.
  Frames(61);
  EXPECT_EQ(monkey.localPosition(), (Vec3{-360, -21, 1}));
}

TEST_F(Anim, NothingRunsOnceItsOwnerIsDestroyed) {
  int calls = 0;
  Script::onStart = [&](Script& s) {
    auto& penguin = Obj("Penguin");
    // The timeline belongs to the Director's script but moves the Penguin, so destroying the
    // Director must stop it although the object it writes to lives on.
    anim::Sequence(s)
        .Join(anim::MoveLocalX(penguin, 0, 2, tween::Ease::Linear))
        .InsertCallback(0.5, [&] { ++calls; })
        .InsertCallback(1.5, [&] { ++calls; });
    anim::DelayedCall(s, 1.5, [&] { ++calls; });
  };
  Boot();
  RunTo(1.0);
  EXPECT_EQ(calls, 1);
  engine_->Destroy(Obj("Director"));
  Frames(1);
  // Sampled one frame after Destroy, so the test only requires the penguin to stand still from
  // that frame on.
  const float frozen = Obj("Penguin").localPosition().x;
  RunTo(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Obj("Penguin").localPosition().x, frozen);
  // The entries must be gone from the runner, not just skipped.
  EXPECT_EQ(engine_->tweens().ActiveCount(), 0u);
}

TEST_F(Anim, LeavingTheSceneDropsItsAnimationsWithoutTouchingThem) {
  int calls = 0;
  // Runs again when the Room is reloaded, because onStart is static. The counter therefore serves
  // twice: 1 means the first start has scheduled its work, and 2 would mean the delayed call ran
  // after the scene was left.
  Script::onStart = [&](Script& s) {
    if (calls > 0) return;  // the reloaded scene schedules nothing
    auto& penguin = Obj("Penguin");
    anim::Play(penguin, anim::FadeImage(*penguin.GetComponent<engine::Image>(), 1, 3));
    anim::MoveLocal(penguin, {0, 0, 0}, 3).Play();
    anim::DelayedCall(s, 2, [&] { ++calls; });
    ++calls;
  };
  Boot();
  RunTo(1.0);
  // Loads the same Room, so the new penguin has the old one's name and starting place, and a write
  // that reached it would show in the position.
  engine_->LoadScene("Room");
  RunTo(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Obj("Penguin").localPosition(), (Vec3{290, -50, 0})) << "the new scene's penguin is untouched";
  EXPECT_EQ(engine_->tweens().ActiveCount(), 0u);
}

TEST_F(Anim, KillAllWithCompletionEndsMovesAndDropsPendingSteps) {
  int calls = 0;
  Boot();
  auto& penguin = Obj("Penguin");
  auto& director = Obj("Director");
  anim::MoveLocal(penguin, {-122, -148, 0}, 1).Play();
  anim::ScaleTo(penguin, {0.5f, 0.5f, 1}, 1).Play();
  anim::DelayedCall(director, 1, [&] { ++calls; });
  // 0.15 s into animations of 1 s, so both tweens are still under way and the delayed call is
  // still pending.
  Frames(10);
  anim::KillAll(*engine_, true);
  EXPECT_EQ(penguin.localPosition(), (Vec3{-122, -148, 0}));
  EXPECT_EQ(penguin.localScale(), (Vec3{0.5f, 0.5f, 1}));
  Frames(120);
  EXPECT_EQ(calls, 0);
}

}  // namespace
