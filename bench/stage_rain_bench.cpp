// Stage nine's rain: one headless frame while 72 potatoes and 3 stag beetles fall and turn, against
// the same scene's frame before the rain. Goal: the rain's frame under 0.1 ms of CPU. The
// "allocs_per_frame" counter says how many heap allocations a frame makes (goal: none for the rain).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/engine.h"
#include "stages/stage9.h"
#include "platform/posix/posix_storage.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions. g++ 12 takes the malloc/free pair behind
// them for a mismatch when it inlines them into static initialisers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kRainFrames = 280;  // the potatoes fall for 5 s (300 frames); measure inside that

class StageNine {
 public:
  StageNine() {
    data_ = std::filesystem::temp_directory_path() / "pomrit-rain-bench";
    std::filesystem::create_directories(data_);
    engine::EngineConfig config;
    config.contentDir = POMRIT_CONTENT_DIR;
    app::AddGameSounds(config);
    config.dataDir = data_;
    config.storage = std::make_shared<posix::PosixStorage>();
    config.readScenesAhead = false;
    engine_ = std::make_unique<engine::Engine>(config);
    app::RegisterAllComponents(engine_->registry());
    engine_->Boot(nullptr);
  }
  ~StageNine() {
    engine_.reset();
    std::filesystem::remove_all(data_);
  }
  // A fresh stage nine, one second in; with `rain`, the long press has just let the rain go.
  void Enter(bool rain) {
    engine_->LoadScene("GameScene9");
    for (int i = 0; i < 60; ++i) engine_->RunFrame();
    if (!rain) return;
    auto* stage = engine_->FindObjectOfType<pomrit::Stage9>();
    stage->PointerDown();
    for (int i = 0; i < 121; ++i) engine_->RunFrame();
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
};

void RunFrames(benchmark::State& state, bool rain) {
  StageNine stage;
  stage.Enter(rain);
  int frames = 0;
  long allocs = 0;
  for (auto _ : state) {
    if (frames == kRainFrames) {
      state.PauseTiming();
      stage.Enter(rain);
      frames = 0;
      state.ResumeTiming();
    }
    const long before = allocations.load(std::memory_order_relaxed);
    stage.engine().RunFrame();
    allocs += allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void BM_StageNineFrameBeforeTheRain(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_StageNineFrameBeforeTheRain)->Unit(benchmark::kMicrosecond);

void BM_StageNineFrameInTheRain(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_StageNineFrameInTheRain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
