// 10,000 running float tweens brought one frame forward: ours against tweeny doing the same work (each
// tween stepped by one 60 fps frame, out-quad, its value written to its own float).

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <memory>
#include <vector>

#include "tween/runner.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;
// At 1/60 s a step, 1e6 s lasts 60 million updates, far more than a run makes.
constexpr double kLong = 1e6;  // seconds: nothing finishes while measured

void OursFloatTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  tween::Runner runner;
  runner.Reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    // Both lambdas keep this raw pointer. The vector gets its full size up front and never grows,
    // so the pointers hold until the runner is gone.
    float* v = &values[static_cast<size_t>(i)];
    runner.Play(tween::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i), kLong));
  }
  // The start-up work falls in this untimed update, so the loop times running tweens only.
  runner.Update(kFrame);  // starts them
  for (auto _ : state) {
    runner.Update(kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(OursFloatTweens)->Unit(benchmark::kMicrosecond);

// The same load with an owner on every tween, so the gap to OursFloatTweens is the price of
// owners.
void OursFloatTweensOwned(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<std::shared_ptr<int>> owners;
  tween::Runner runner;
  runner.Reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    // The vector holds the strong references. Without it each weak owner would expire before the
    // first update.
    owners.push_back(std::make_shared<int>(i));
    float* v = &values[static_cast<size_t>(i)];
    runner.Play(tween::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i), kLong)
                    .SetOwner(tween::Owner{std::weak_ptr<const void>(owners.back())}));
  }
  runner.Update(kFrame);
  for (auto _ : state) {
    runner.Update(kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(OursFloatTweensOwned)->Unit(benchmark::kMicrosecond);

// The churn of a busy scene: 10,000 tweens of a few frames each made, played out and cleared away.
void OursPlayToEnd(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  tween::Runner runner;
  runner.Reserve(kTweens);
  for (auto _ : state) {
    // Filling the runner is timed on purpose, unlike in the benchmarks above.
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      runner.Play(tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 3 * kFrame));
    }
    while (runner.ActiveCount() > 0) runner.Update(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  // An item here is a tween's whole life, not one step, so this rate does not compare with the
  // others.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(OursPlayToEnd)->Unit(benchmark::kMicrosecond);

void TweenyFloatTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    tweens.push_back(tweeny::from(0.0f)
                         .to(static_cast<float>(i))
                         .during(static_cast<uint32_t>(kLong * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  // Whole milliseconds: 16.67 is cut to 16. The integer type matters, since tweeny's step takes a
  // float as a share of the whole duration instead of a time.
  const auto frameMs = static_cast<int32_t>(kFrame * 1000);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i)
      values[static_cast<size_t>(i)] = tweens[static_cast<size_t>(i)].step(frameMs);
    // Makes the compiler treat the floats as read, so the writes cannot be dropped.
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenyFloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
