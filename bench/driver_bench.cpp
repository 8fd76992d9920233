// How much faster than real time the driver plays: a scripted minute of play (taps all over the
// screen, once a second) on the game's content. The "x_realtime" counter is game seconds per wall
// second; the goal is at least 500.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/headless.h"

namespace {

constexpr double kGameSeconds = 60.0;

std::string MinuteOfPlay(const std::string& start) {
  std::string script = "# one minute: a tap somewhere every second\n" + start;
  for (int i = 0; i < 60; ++i) {
    const int x = (i * 97) % 600 - 300;
    const int y = (i * 211) % 1100 - 550;
    script += "down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += "up " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += "frames 58\n";
  }
  return script;
}

std::filesystem::path ContentDir() {
  if (const char* dir = std::getenv("POMRIT_BENCH_CONTENT")) return dir;
  return POMRIT_CONTENT_DIR;
}

void RunMinute(benchmark::State& state, const std::string& start) {
  const auto data = std::filesystem::temp_directory_path() / "pomrit-driver-bench";
  std::filesystem::create_directories(data);
  app::Options options;
  options.mode = app::Mode::Headless;
  options.contentDir = ContentDir().string();
  options.dataDir = data.string();
  options.seed = 1;
  const std::string script = MinuteOfPlay(start);

  for (auto _ : state) {
    std::ostringstream transcript, errors;
    const int code = app::RunHeadless(options, script, transcript, errors);
    if (code != 0) {
      state.SkipWithError(errors.str().c_str());
      break;
    }
    benchmark::DoNotOptimize(transcript.str().size());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(data);
}
// From the first scene (title, stage select, wherever the taps lead).
void BM_DriverScriptedMinute(benchmark::State& state) {
  RunMinute(state, "");
}
BENCHMARK(BM_DriverScriptedMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

// In a stage: the controller, its sound queue, the item bar and the interface panels all run.
void BM_DriverScriptedMinuteInAStage(benchmark::State& state) {
  RunMinute(state, "goto GameScene4\n");
}
BENCHMARK(BM_DriverScriptedMinuteInAStage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
