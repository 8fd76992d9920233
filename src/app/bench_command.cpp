#include "app/bench_command.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_ads.h"
#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/binding.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "frontend/player_settings.h"
#include "platform/posix/posix_storage.h"
#include "stages/stage20.h"
#include "stages/stage9.h"

namespace app {

std::atomic<long> gHeapAllocations{0};
std::atomic<bool> gHeapAllocationsCounted{false};

namespace {

constexpr int kMinuteOfFrames = 60 * 60;
constexpr int kFramesToShowAScene = 2;
// Frames are timed a second of play at a time: an idle frame costs a small part of what reading the
// clock does, so timing each frame on its own would measure the clock.
constexpr int kBlockFrames = 60;

// CPU time of this thread: what a frame costs, whatever else the machine is doing.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

struct Bench {
  engine::Engine& engine;
  EngineAds ads;
  std::vector<double> blocks;  // seconds a frame, each the mean of a block of consecutive measured frames
  int measuredFrames = 0;
  int inBlock = 0;
  double blockStart = 0;

  // One frame as the headless game runs it, the advertising SDK's turn included. What happens between
  // the measured frames of a block (a tap) is part of the block; an unmeasured frame drops a block begun.
  void Frame(bool measured) {
    if (!measured) {
      inBlock = 0;
    } else if (inBlock == 0) {
      blockStart = ThreadSeconds();
    }
    engine.RunFrame();
    ads.Sync();
    if (!measured) return;
    ++measuredFrames;
    if (++inBlock == kBlockFrames) {
      blocks.push_back((ThreadSeconds() - blockStart) / kBlockFrames);
      inBlock = 0;
    }
  }
  void Run(int count, bool measured) {
    for (int i = 0; i < count; ++i) Frame(measured);
  }
};

struct Load {
  double seconds = 0;
  long allocations = 0;
};

Load LoadCold(Bench& bench, const std::string& scene) {
  const long before = gHeapAllocations.load(std::memory_order_relaxed);
  const double start = ThreadSeconds();
  bench.engine.LoadScene(scene);
  bench.engine.RunFrame();  // the frame ends with the load
  return {ThreadSeconds() - start, gHeapAllocations.load(std::memory_order_relaxed) - before};
}

// Stage nine at its busiest is the rain: the long press lets 72 potatoes and 3 beetles fall for five
// seconds. The minute is made of rains, each from a fresh stage; only the rain's frames count.
void NineRains(Bench& bench) {
  constexpr int kRainFrames = 280;
  while (bench.measuredFrames < kMinuteOfFrames) {
    bench.engine.LoadScene("GameScene9");
    bench.Run(60, false);
    auto* stage = bench.engine.FindObjectOfType<pomrit::Stage9>();
    if (!stage) return;
    stage->PointerDown();
    bench.Run(121, false);
    bench.Run(kRainFrames, true);
  }
}

// Stage twenty at its busiest has forty fish in flight: a tap every third frame, two seconds a flight.
void TwentyFullSky(Bench& bench) {
  auto* stage = bench.engine.FindObjectOfType<pomrit::Stage20>();
  if (!stage) return;
  const engine::Binding tap{engine::ObjectRef(&stage->gameObject()), "Stage20", "TapKan", {}};
  for (int frame = 0; frame < 130 + kMinuteOfFrames; ++frame) {
    if (stage->Pen_Score > 150) stage->Pen_Score = 0;  // the count would end the stage; keep it feeding
    if (frame % 3 == 0) engine::Invoke(tap, bench.engine.registry());
    bench.Frame(frame >= 130);
  }
}

// The epilogue at its busiest is the walk: twenty footsteps, one a second from 6 s, past a card of each
// stage. The minute is made of walks, each from a fresh film; only the walk's frames count.
void Walks(Bench& bench) {
  constexpr int kWalkFrom = 6 * 60, kWalkFrames = 20 * 60;
  while (bench.measuredFrames < kMinuteOfFrames) {
    bench.engine.LoadScene("GozituDanScene");
    bench.Run(kWalkFrom, false);
    bench.Run(kWalkFrames, true);
  }
}

std::vector<std::string> SceneNames(const std::filesystem::path& contentDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int RunBench(const Options& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path data = options.dataDir.empty()
                                         ? std::filesystem::temp_directory_path() / "pomrit-bench"
                                         : std::filesystem::path(options.dataDir);
  if (options.dataDir.empty()) std::filesystem::remove_all(data);
  engine::EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = data;
  config.storage = std::make_shared<posix::PosixStorage>();
  config.fps = options.fps;
  config.seed = options.seed.value_or(1);
  config.headless = true;
  config.readScenesAhead = false;  // every first load below is a cold one
  if (!options.language.empty()) config.language = options.language;
  AddGameSounds(config);

  const bool counted = gHeapAllocationsCounted.load(std::memory_order_relaxed);
  char line[256];
  std::snprintf(line, sizeof line, "%-16s %8s %10s %8s %12s %12s  %s\n", "scene", "objects", "load ms",
                "allocs", "median us", "busiest us", "a minute of");
  out << line;
  double worstMedian = 0, worstBusiest = 0;
  for (const std::string& scene : SceneNames(options.contentDir)) {
    // A game of its own for each scene, so that no scene is read before its own row (the how-to-play
    // film ends in stage one, say). The scene the game starts in is loaded by the start itself: its row
    // times the whole start.
    engine::Engine engine(config);
    RegisterAllComponents(engine.registry());
    pomrit::ApplyPlayerSettings(engine);
    std::string error;
    const long allocationsBefore = gHeapAllocations.load(std::memory_order_relaxed);
    const double bootStart = ThreadSeconds();
    if (!engine.Boot(&error)) {
      err << "pomrit: the game cannot start from '" << options.contentDir << "':\n" << error << '\n';
      return 3;
    }
    Load load{ThreadSeconds() - bootStart,
              gHeapAllocations.load(std::memory_order_relaxed) - allocationsBefore};
    Bench bench{engine, EngineAds(engine), {}};
    bench.blocks.reserve(kMinuteOfFrames / kBlockFrames + 10);
    std::string what = "play from the load";
    if (engine.activeSceneName() == scene) {
      what = "play from the start";
    } else {
      load = LoadCold(bench, scene);
    }
    std::size_t objects = 0;
    engine.ForEachObject([&objects](engine::GameObject&) { ++objects; });
    bench.Run(kFramesToShowAScene, false);
    if (scene == "GameScene9") {
      NineRains(bench);
      what = "the rain";
    } else if (scene == "GameScene20") {
      TwentyFullSky(bench);
      what = "forty fish in flight";
    } else if (scene == "GozituDanScene") {
      Walks(bench);
      what = "the walk";
    } else {
      bench.Run(kMinuteOfFrames, true);
    }
    // Per frame: the median second of the minute, and its busiest second.
    const double median = Percentile(bench.blocks, 0.5) * 1e6;
    const double busiest = Percentile(bench.blocks, 1.0) * 1e6;
    worstMedian = std::max(worstMedian, median);
    worstBusiest = std::max(worstBusiest, busiest);
    const std::string allocs = counted ? std::to_string(load.allocations) : "-";
    std::snprintf(line, sizeof line, "%-16s %8zu %10.3f %8s %12.2f %12.2f  %s\n", scene.c_str(), objects,
                  load.seconds * 1e3, allocs.c_str(), median, busiest, what.c_str());
    out << line;
  }
  std::snprintf(line, sizeof line,
                "worst median %.2f us, busiest second %.2f us (CPU a frame, timed %d frames at a time)\n",
                worstMedian, worstBusiest, kBlockFrames);
  out << line;
  if (options.dataDir.empty()) std::filesystem::remove_all(data);
  return 0;
}

}  // namespace app
