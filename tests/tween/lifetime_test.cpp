/*
 * Checks how animations end: by running out, by being killed, or by losing their owner. The tests
 * put tweens, timelines and delayed calls on the runner inside a Clock, step it by ticks, then
 * compare the written values, the callback counts and the runner's active count. An owner is
 * either a weak pointer, which dies with the last shared pointer, or a function asked for the
 * answer. Work given to c.owner stays alive as long as the Clock, so tests about dying owners
 * bring their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clock.h"
#include "tween/runner.h"

namespace {

using tween::Owner;
using tween::Vec3;
using tweentest::Clock;
using tweentest::Point;
using tweentest::Value;

TEST(DelayedCall, RunsOnceOnTheFrameItIsDue) {
  Clock c;
  int at = -1, runs = 0;
  c.runner.DelayedCall(
      1.4,
      [&] {
        at = c.frame;
        ++runs;
      },
      c.owner);
  // A zero delay still waits for the first update: run inside the call itself, it would see frame
  // -1 instead of 0.
  c.runner.DelayedCall(
      0, [&] { EXPECT_EQ(c.frame, 0); }, c.owner);
  c.TickTo(3);
  EXPECT_EQ(at, 84);
  EXPECT_EQ(runs, 1);
}

TEST(KillAll, CompletingPutsTweensOnTheirEndsAndRunsNothingPending) {
  Clock c;
  Value x, y, notYet{7};
  Point hop{{0, 0, 0}};
  int calls = 0;
  c.runner.Play(tween::To(x.Get(), x.Set(), 10, 2.0).OnComplete([&] { ++calls; }));
  c.runner.DelayedCall(
      1.0, [&] { ++calls; }, c.owner);
  c.runner.Sequence(c.owner)
      .OnStart([&] { ++calls; })  // already run below, before the kill
      .Insert(0.5, tween::To(y.Get(), y.Set(), 3, 1.0))
      .Insert(1.0, tween::Jump(hop.Get(), hop.Set(), {5, 0, 0}, 50, 2, 1.0))
      .InsertCallback(0.8, [&] { ++calls; })
      .Insert(4.0, tween::To(notYet.Get(), notYet.Set(), 8, 1.0));
  // At 0.6 s x and y are on their way, the hop at 1.0 and the step at 4.0 have not begun, and only
  // OnStart has counted.
  c.TickTo(0.6);
  ASSERT_EQ(calls, 1);
  c.runner.KillAll(true);
  EXPECT_EQ(x.v, 10);
  EXPECT_EQ(y.v, 3);
  EXPECT_EQ(hop.v, (Vec3{5, 0, 0}));
  EXPECT_EQ(notYet.v, 8) << "a timeline completes to its end, later steps included";
  c.TickTo(6);
  // Still 1: the kill ran neither x's OnComplete, nor the delayed call, nor the callback at 0.8,
  // and none of them came later.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c.runner.ActiveCount(), 0u);
}

TEST(KillAll, FromInsideACallbackStopsTheRestOfThatFrame) {
  Clock c;
  Value x;
  std::string ran;
  c.runner.DelayedCall(
      1.0,
      [&] {
        ran += "a";
        c.runner.KillAll(true);
      },
      c.owner);
  c.runner.DelayedCall(
      1.0, [&] { ran += "b"; }, c.owner);
  // Due on the same frame as "a" and "b" but added last, so "c" must be dropped by the kill. The
  // tween beside it runs for 3 s and is put on its end value 4.
  auto seq = c.runner.Sequence(c.owner);
  seq.InsertCallback(1.0, [&] { ran += "c"; }).Insert(0, tween::To(x.Get(), x.Set(), 4, 3.0));
  c.TickTo(5);
  EXPECT_EQ(ran, "a");
  EXPECT_EQ(x.v, 4);
}

TEST(KillAll, CopesWithASetterThatPlaysSomethingNew) {
  Clock c;
  Value x, y;
  for (int i = 0; i < 50; ++i) {
    // Plays first, then uses its own captures: those must still be there afterwards.
    c.runner.Play(tween::To(
        x.Get(),
        [&x, &y, &c](float v) {
          c.runner.Play(tween::To(y.Get(), y.Set(), 1, 0.5));
          x.v = v;
        },
        1, 1));
  }
  // Comes before the first tick, so the tweens are completed without having started. Their setters
  // add to the runner while it is still working through the kill.
  c.runner.KillAll(true);
  EXPECT_EQ(x.v, 1);
  // Exactly 50 also shows that each setter ran once, since each call plays one new tween.
  EXPECT_EQ(c.runner.ActiveCount(), 50u) << "what the setters played is newer than the kill";
  c.TickTo(1);
  EXPECT_EQ(y.v, 1);
  EXPECT_EQ(c.runner.ActiveCount(), 0u);
}

TEST(Handles, StayHarmlessAfterTheirAnimationIsGone) {
  Clock c;
  Value a, b;
  const auto first = c.runner.Play(tween::To(a.Get(), a.Set(), 1, 0.1));
  c.TickTo(1);
  EXPECT_FALSE(c.runner.IsActive(first));
  const auto second = c.runner.Play(tween::To(b.Get(), b.Set(), 1, 1.0).SetEase(tween::Ease::Linear));
  EXPECT_EQ(second.slot, first.slot) << "the slot is reused";
  // Both handles name the same slot, so the slot alone cannot decide what to kill. The old handle
  // must leave the second tween running.
  c.runner.Kill(first);
  c.runner.Kill(first, true);
  EXPECT_TRUE(c.runner.IsActive(second));
  // The first tick only starts the tween and the other 30 make 0.5 s, half of its length.
  c.Tick(31);
  EXPECT_NEAR(b.v, 0.5, 1e-4);
  c.runner.Kill(second, true);
  EXPECT_EQ(b.v, 1);
  EXPECT_FALSE(c.runner.IsActive(second));
  c.runner.Kill(tween::Handle{});
}

TEST(Owners, DestroyingTheOwnerMidTimelineRunsNothingFurther) {
  Clock c;
  auto life = std::make_shared<int>(0);
  Value x;
  int calls = 0;
  const Owner owner{std::weak_ptr<const void>(life)};
  c.runner.Sequence(owner)
      .Join(tween::To(x.Get(), x.Set(), 10, 2.0).SetOwner(owner))
      .InsertCallback(0.5, [&] { ++calls; })
      .InsertCallback(1.5, [&] { ++calls; });
  c.runner.DelayedCall(
      1.5, [&] { ++calls; }, owner);
  // A second, free-standing tween on the same value, so the frozen check below covers the timeline
  // and the single tween together.
  c.runner.Play(tween::To(x.Get(), x.Set(), 99, 3.0).SetOwner(owner));
  c.TickTo(1.0);
  EXPECT_EQ(calls, 1);
  // Drops the only shared pointer. The owner holds a weak one and cannot keep it alive.
  life.reset();
  const float frozen = x.v;
  c.TickTo(4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x.v, frozen);
  c.runner.KillAll(true);
  EXPECT_EQ(x.v, frozen) << "completing never writes to a dead owner";
  EXPECT_EQ(c.runner.ActiveCount(), 0u);
}

TEST(Owners, AStepWithADeadOwnerIsSkippedWhileTheRestPlays) {
  Clock c;
  auto life = std::make_shared<int>(0);
  Value gone, kept;
  // The timeline's owner lives on and only one step's owner dies, so the other step must still
  // reach 1.
  c.runner.Sequence(c.owner)
      .Join(tween::To(gone.Get(), gone.Set(), 1, 1.0).SetOwner(Owner{std::weak_ptr<const void>(life)}))
      .Join(tween::To(kept.Get(), kept.Set(), 1, 1.0));
  c.Tick(10);
  life.reset();
  const float frozen = gone.v;
  c.TickTo(2);
  EXPECT_EQ(gone.v, frozen);
  EXPECT_EQ(kept.v, 1);
}

TEST(Owners, AProbeOwnerIsAskedEachFrame) {
  Clock c;
  bool alive = true;
  int calls = 0;
  c.runner.DelayedCall(
      1.0, [&] { ++calls; }, Owner{std::function<bool()>([&] { return alive; })});
  c.TickTo(0.5);
  // The probe turns false between making the call and its due time. An answer read only at the
  // start would let it run at tick 60.
  alive = false;
  c.TickTo(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace
