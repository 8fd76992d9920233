// Routines: first step at once, waits on frames, fixed steps and seconds, stopping, and ending with
// their component (by the rule delayed calls keep too).

#include <gmock/gmock.h>

#include "engine/anim/anim.h"
#include "engine/time.h"
#include "engine_fixture.h"

namespace enginetest {

namespace anim = engine::anim;
namespace {

// Has no behaviour of its own; it only gives the routines an owner to end with.
class Host : public engine::Component {};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    content.Scene("S", R"({"objects": [{"name": "H"}]})");
    Start("S");
    ASSERT_TRUE(booted) << bootError;
    host = &eng->Find("H")->AddComponent<Host>();
  }
  // A routine that notes the frame and game time of each step and waits `wait` `steps` times.
  engine::RoutineHandle Record(engine::Wait wait, int steps) {
    // The count is the routine's own copy, lowered on each call, so the body runs steps + 1 times:
    // with 3 it waits three times and is done on the fourth call.
    return host->StartRoutine([this, wait, steps]() mutable {
      at.push_back({eng->time().frameCount(), eng->time().time()});
      return --steps < 0 ? engine::Wait::Done() : wait;
    });
  }

  Host* host = nullptr;
  struct Step {
    std::int64_t frame;
    double time;
  };
  std::vector<Step> at;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
  Record(engine::Wait::Frame(), 3);
  ASSERT_EQ(at.size(), 1u);
  Frames(5);
  ASSERT_EQ(at.size(), 4u);
  // Entry 0 was written inside StartRoutine, before any frame, so entry 1 belongs to frame 0.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i].frame, static_cast<std::int64_t>(i - 1));
}

TEST_F(RoutineTest, FixedStepRoutinesRunOnTheFixedClock) {
  Record(engine::Wait::FixedStep(), 1000);
  Frames(60);  // one second at 60 fps holds 50 fixed steps of 0.02 s
  // The immediate first step plus 50 fixed ones; 1000 waits are far more than one second can use
  // up.
  ASSERT_EQ(at.size(), 51u);
  EXPECT_NEAR(at.back().time, 1.0, 1e-9);
  EXPECT_NEAR(at[1].time, 0.02, 1e-9);
}

TEST_F(RoutineTest, SecondsWaitForTheFirstFrameAtOrAfterTheTime) {
  Frames(1);
  Record(engine::Wait::Seconds(0.5), 1);  // asked at t = 1/60
  Frames(29);
  EXPECT_EQ(at.size(), 1u);
  Frames(1);
  // The wait is due at 1/60 + 30/60 = 31/60. After 30 frames the clock shows 30/60, so the 31st
  // frame is the first to reach it.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1].time, 31.0 / 60.0, 1e-9);
}

TEST_F(RoutineTest, StoppedRoutinesAndRoutinesOfGoneComponentsDoNotRunAgain) {
  engine::RoutineHandle stopped = Record(engine::Wait::Frame(), 100);
  host->StopRoutine(stopped);
  Frames(2);
  EXPECT_EQ(at.size(), 1u);

  // Routines and delayed calls live by one rule: deactivating the owner's object ends neither.
  at.clear();
  const engine::RoutineHandle kept = Record(engine::Wait::Frame(), 100);
  int calls = 0;
  anim::DelayedCall(*host, 1.0 / 60, [&] { ++calls; });
  host->gameObject().SetActive(false);
  Frames(2);
  host->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(at.size(), 5u);
  EXPECT_EQ(calls, 1);
  host->StopRoutine(kept);

  at.clear();
  Record(engine::Wait::Frame(), 100);
  anim::DelayedCall(*host, 2.0 / 60, [&] { ++calls; });
  eng->Destroy(*host);
  Frames(3);
  EXPECT_EQ(at.size(), 2u) << "runs in the frame of the destroy, then ends with the component";
  EXPECT_EQ(calls, 1) << "the delayed call ends with it too";
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartAnother) {
  engine::RoutineHandle self;
  int outer = 0, inner = 0;
  self = host->StartRoutine([&] {
    // The first call runs before StartRoutine has returned, when self is not yet set, so the stop
    // waits for the second call.
    if (++outer == 2) {
      host->StopRoutine(self);
      host->StartRoutine([&] { return ++inner < 3 ? engine::Wait::Frame() : engine::Wait::Done(); });
    }
    // Still returned after the routine has stopped itself, but the stop wins: outer stays at 2.
    return engine::Wait::Frame();
  });
  Frames(6);
  EXPECT_EQ(outer, 2);
  // The inner routine takes its first step inside the outer one's second call and its other two in
  // later frames, well within the six.
  EXPECT_EQ(inner, 3);
}

}  // namespace
}  // namespace enginetest
