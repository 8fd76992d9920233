/*
 * Checks when the steps of a timeline run and in what order. A test gets a sequence from the
 * runner, fills it with tweens and callbacks at chosen times, then ticks the clock and looks at
 * the written values or the order of calls. Filling has to be finished before the update that
 * starts the timeline, because later steps are refused. Time counts from that starting update, so
 * on a fresh Clock a step at t seconds runs in tick t * 60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock.h"
#include "tween/runner.h"

namespace {

using tween::Ease;
using tween::Vec3;
using tweentest::Clock;
using tweentest::Point;
using tweentest::Value;

TEST(Timeline, StepsStartAndCallbacksRunOnTheirFrame) {
  Clock c;
  Value a, b;
  std::vector<std::pair<std::string, int>> log;
  // The returned callback keeps its own copy of the label but reads the frame number only when it
  // runs.
  auto note = [&](std::string what) { return [&log, &c, what] { log.emplace_back(what, c.frame); }; };
  auto seq = c.runner.Sequence(c.owner);
  // Append puts "a" at 0 to 1 s, and Join starts "b" together with it, so "b" ends first, in tick
  // 30. The tween inserted at 2.0 ends at 2.5, tick 150, and the delayed call adds its 1.0 to 2.0
  // and runs in tick 180.
  seq.OnStart(note("start"))
      .Append(tween::To(a.Get(), a.Set(), 1, 1.0).OnComplete(note("a done")))
      .Join(tween::To(b.Get(), b.Set(), 1, 0.5).OnComplete(note("b done")))
      .Insert(2.0, tween::To(a.Get(), a.Set(), 5, 0.5).OnComplete(note("a again done")))
      .InsertCallback(1.5, note("at 1.5"))
      .InsertDelayedCall(2.0, 1.0, note("delayed to 3"));
  // Set by the delayed call at 3.0, as the last tween is over at 2.5.
  EXPECT_DOUBLE_EQ(seq.Duration(), 3.0);
  c.TickTo(4);
  const std::vector<std::pair<std::string, int>> expected{{"start", 0},          {"b done", 30},
                                                          {"a done", 60},        {"at 1.5", 90},
                                                          {"a again done", 150}, {"delayed to 3", 180}};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(c.runner.IsActive(seq.GetHandle()));
}

TEST(Timeline, AnAppendedTweenStartsWhereThePreviousEnded) {
  Clock c;
  Value x;
  c.runner.Sequence(c.owner)
      .Append(tween::To(x.Get(), x.Set(), 10, 1.0).SetEase(Ease::Linear))
      .Append(tween::To(x.Get(), x.Set(), 20, 1.0).SetEase(Ease::Linear));
  // Frames that straddle the join: a 0.3 s step jumps from inside the first tween into the second.
  c.runner.Update(0.9);  // starts
  c.runner.Update(0.9);
  EXPECT_NEAR(x.v, 9, 1e-4);
  // Timeline time is now 1.2. The second tween must start from the first one's end, 10, giving 10
  // + 0.2 * 10 = 12. Starting from the last written 9 would give 11.2.
  c.runner.Update(0.3);
  EXPECT_NEAR(x.v, 12, 1e-4);
  c.runner.Update(0.5);
  EXPECT_NEAR(x.v, 17, 1e-4);
}

TEST(Timeline, DueAtTheSameInstantRunsInTheOrderAdded) {
  Clock c;
  std::string order;
  Value x{5};
  float seenByCallback = -1;
  auto seq = c.runner.Sequence(c.owner);
  seq.InsertCallback(1.0, [&] { order += "1"; })
      .Insert(1.0, tween::To(x.Get(), x.Set(), 9, 0))
      .InsertCallback(1.0,
                      [&] {
                        order += "2";
                        // The zero-length tween was added between "1" and "2", so its end value
                        // must already be written here.
                        seenByCallback = x.v;
                      })
      .InsertCallback(0.5, [&] { order += "0"; })
      .InsertCallback(1.0, [&] { order += "3"; });
  c.TickTo(2);
  EXPECT_EQ(order, "0123");
  EXPECT_EQ(seenByCallback, 9);
}

TEST(Timeline, FilledInOneFrameStartsOnTheNextUpdate) {
  Clock c;
  Value x;
  int starts = 0;
  c.runner.DelayedCall(
      0.5,
      [&] {
        // Made inside an update (by a delayed call): starts at the end of that same update.
        c.runner.Sequence(c.owner)
            .OnStart([&] { ++starts; })
            .Join(tween::To(x.Get(), x.Set(), 1, 1.0).SetEase(Ease::Linear));
      },
      c.owner);
  c.TickTo(0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(x.v, 0);
  // 30 ticks after the timeline started in tick 30, so the linear tween is halfway. One tick of
  // delay in starting would show.
  c.TickTo(1.0);
  EXPECT_NEAR(x.v, 0.5, 1e-4);

  auto late = c.runner.Sequence(c.owner);
  late.OnStart([&] { ++starts; });
  EXPECT_EQ(starts, 1) << "nothing starts before the runner's next update";
  c.Tick();
  EXPECT_EQ(starts, 2);
  late.InsertCallback(0, [&] { ADD_FAILURE() << "a started timeline takes no more steps"; });
  c.Tick(10);
}

TEST(Timeline, PenguinHopsThenFadesAndTheCallReleasesTheGuard) {
  Clock c;
  Point pos{{290, -50, 0}};
  Value alpha;
  bool busy = true;
  auto get = pos.Get();
  auto set = pos.Set();
  auto seq = c.runner.Sequence(c.owner);
  // This fade-in is played on the runner by itself and is not a step. It starts in the same tick
  // as the timeline and so is finished at tick 60, well before the fade-out at 3.0 reads its start
  // value.
  seq.OnStart([&] { c.runner.Play(tween::To(alpha.Get(), alpha.Set(), 1, 1.0)); })
      .Join(
          tween::To([&] { return pos.v.y; }, [&](float y) { pos.v.y = y; }, -40, 1.0).SetEase(Ease::OutCubic))
      .Insert(1.0, tween::Jump(get, set, {290, -50, 0}, 100, 2, 2.0).SetEase(Ease::OutCubic))
      .Insert(3.0, tween::To(alpha.Get(), alpha.Set(), 0, 1.0))
      .InsertDelayedCall(3.0, 1.0, [&] { busy = false; });
  c.TickTo(1.0);
  EXPECT_EQ(alpha.v, 1);
  // The jump also starts in this tick, but its first position is where the rise ended, so y is
  // still exactly -40.
  EXPECT_EQ(pos.v.y, -40);
  c.TickTo(2.0);
  // Halfway in time, OutCubic has covered 1 - 0.5^3 = 0.875 of the jump, or 1.75 of its two hops,
  // so the penguin is inside the second hop.
  EXPECT_GT(pos.v.y, -40) << "in the air";
  c.TickTo(3.0);
  EXPECT_EQ(pos.v, (Vec3{290, -50, 0}));
  EXPECT_TRUE(busy);
  c.TickTo(4.0 - 1.0 / 60);
  EXPECT_TRUE(busy);
  // One tick before the end the default easing leaves only (1/60)^2 of the alpha, about 0.0003,
  // which is still above zero.
  EXPECT_GT(alpha.v, 0);
  c.Tick();
  EXPECT_FALSE(busy);
  EXPECT_EQ(alpha.v, 0);
}

}  // namespace
