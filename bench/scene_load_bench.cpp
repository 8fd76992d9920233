// The game's own scenes loaded cold: each iteration boots a fresh engine on the real content (outside the
// timing), then times the first load of the scene in that process (its files read, expanded, checked and
// built, its objects awoken) and the frame that ends with it. A stage includes the shared stage UI, the
// stage select includes a prefab twenty times with values, the epilogue is the largest file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/engine.h"
#include "platform/posix/posix_storage.h"

namespace {

std::unique_ptr<engine::Engine> BootedEngine() {
  engine::EngineConfig config;
  config.contentDir = POMRIT_CONTENT_DIR;
  app::AddGameSounds(config);
  config.dataDir = std::filesystem::temp_directory_path() / "pomrit-scene-load-bench";
  config.storage = std::make_shared<posix::PosixStorage>();
  config.readScenesAhead = false;
  config.headless = true;
  auto e = std::make_unique<engine::Engine>(config);
  app::RegisterAllComponents(e->registry());
  if (!e->Boot()) return nullptr;
  return e;
}

void LoadCold(benchmark::State& state, const std::string& scene) {
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = BootedEngine();
    if (!e) {
      state.SkipWithError("the game does not boot");
      break;
    }
    state.ResumeTiming();
    e->LoadScene(scene);
    e->RunFrame();
    state.PauseTiming();
    if (e->activeSceneName() != scene) {
      state.SkipWithError("load failed");
      break;
    }
    objects = 0;
    e->ForEachObject([&objects](engine::GameObject&) { ++objects; });
    e.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}

BENCHMARK_CAPTURE(LoadCold, GameScene10, std::string("GameScene10"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCold, GameScene3, std::string("GameScene3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCold, StageSelect, std::string("StageSelect"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadCold, GozituDanScene, std::string("GozituDanScene"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
