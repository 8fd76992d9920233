// Every scene and prefab file the game ships, parsed by the scene reader's own quick parser into its
// tree, and by the general reader (nlohmann::json) it hands the rest to, with the copy of that reader's
// tree into ours. In the browser, where no thread reads the scenes ahead, this is the part of a scene
// change that the choice of parser decides.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/json_tree.h"
#include "engine/read_file.h"

namespace {

const std::vector<std::string>& ContentFiles() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const char* folder : {"scenes", "prefabs"}) {
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POMRIT_CONTENT_DIR) / folder)) {
        if (entry.path().extension() == ".json") all.push_back(engine::ReadWholeFile(entry.path()).contents);
      }
    }
    return all;
  }();
  return texts;
}

void SetBytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (const std::string& text : ContentFiles()) bytes += text.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void QuickTree(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : ContentFiles()) {
      engine::JsonArena arena;
      engine::JsonValue tree;
      if (engine::ParseJsonQuickly(arena.Keep(text), 64, arena, tree) != engine::QuickParse::Done) {
        state.SkipWithError("the quick parser left a file of the content to the general reader");
        return;
      }
      benchmark::DoNotOptimize(tree);
    }
  }
  SetBytes(state);
}

void GeneralReaderAndCopy(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : ContentFiles()) {
      engine::JsonArena arena;
      engine::JsonValue tree = engine::JsonBuilder(arena).FromJson(nlohmann::json::parse(text));
      benchmark::DoNotOptimize(tree);
    }
  }
  SetBytes(state);
}

}  // namespace

BENCHMARK(QuickTree)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralReaderAndCopy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
