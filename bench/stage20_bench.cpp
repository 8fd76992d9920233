// Stage twenty's worst moment: the player taps as fast as a finger can, so forty fish are in flight
// at once, each on its own path, with a landing, a growth and a destruction every few frames. One
// headless frame of that should cost under 0.1 ms of CPU, and the fish in flight should add no heap
// allocation to the frames between taps: "fish_allocs_per_quiet_frame" is what such a frame allocates
// beyond what the same scene's frame allocates with no fish at all ("idle_allocs_per_frame").

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/binding.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "stages/stage20.h"
#include "platform/posix/posix_storage.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the process, so a frame's share can be read off.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// g++ 12 takes the replaced pair for a mismatch of its own built-in one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kFramesPerTap = 3;  // at 60 fps and 2 s a flight: 40 fish in the air

void BM_Stage20FortyFishInFlight(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "pomrit-stage20-bench";
  std::filesystem::create_directories(data);
  engine::EngineConfig config;
  config.contentDir = POMRIT_CONTENT_DIR;
  app::AddGameSounds(config);
  config.dataDir = data;
  config.storage = std::make_shared<posix::PosixStorage>();
  config.readScenesAhead = false;
  auto e = std::make_unique<engine::Engine>(config);
  app::RegisterAllComponents(e->registry());
  std::string error;
  if (!e->Boot(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  e->LoadScene("GameScene20");
  e->RunFrame();
  e->RunFrame();
  auto* stage = e->FindObjectOfType<pomrit::Stage20>();
  if (!stage) {
    state.SkipWithError("no Stage20 in GameScene20");
    return;
  }
  const long idleBefore = g_allocations.load(std::memory_order_relaxed);
  constexpr int kIdleFrames = 30;
  for (int frame = 0; frame < kIdleFrames; ++frame) e->RunFrame();
  const double idle =
      static_cast<double>(g_allocations.load(std::memory_order_relaxed) - idleBefore) / kIdleFrames;
  const engine::Binding tap{engine::ObjectRef(&stage->gameObject()), "Stage20", "TapKan", {}};
  // Fill the sky first, so every measured frame has forty fish in it.
  for (int frame = 0; frame < 130; ++frame) {
    if (frame % kFramesPerTap == 0) engine::Invoke(tap, e->registry());
    e->RunFrame();
  }

  long frames = 0, quietFrames = 0, quietAllocations = 0;
  for (auto _ : state) {
    const bool taps = frames % kFramesPerTap == 0;
    // The count would end the stage after 202 landings; the bench keeps it feeding.
    if (stage->Pen_Score > 150) stage->Pen_Score = 0;
    if (taps) engine::Invoke(tap, e->registry());
    const long before = g_allocations.load(std::memory_order_relaxed);
    e->RunFrame();
    const long made = g_allocations.load(std::memory_order_relaxed) - before;
    // A landing frame destroys a fish; a frame after a tap starts one: only the frames in between
    // are quiet.
    if ((frames % kFramesPerTap) == 2) {
      ++quietFrames;
      quietAllocations += made;
    }
    ++frames;
  }
  state.counters["fish_in_flight"] = static_cast<double>(stage->ImageBack->children().size() - 3);
  const double quiet =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
  state.counters["idle_allocs_per_frame"] = idle;
  state.counters["fish_allocs_per_quiet_frame"] = quiet - idle;
  e.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Stage20FortyFishInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
