// One settings write as the game does it: the whole file rewritten through a flushed temporary file, a
// rename and a flushed folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/settings_store.h"
#include "platform/posix/posix_storage.h"

namespace {

void BM_SetIntDurable(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "pomrit-store-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::string failure;  // outlives the benchmark state's use of it
  {
    posix::PosixStorage storage;
    engine::SettingsStore store(folder, storage, [&](const std::string& message) {
      if (failure.empty()) state.SkipWithError((failure = message).c_str());
    });
    store.SetInt("CLEAR", 20);
    store.SetInt("ASOBIKATA", 1);
    store.SetInt("PENGUIN", 2);
    int inter = 0;
    for (auto _ : state) store.SetInt("INTER", ++inter);  // a new value each time, so every call writes
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
