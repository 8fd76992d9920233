#include "app/bench_command.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/engine_ads.h"
#include "app/engine_game.h"
#include "app/game_sounds.h"
#include "app/headless.h"
#include "app/numbers.h"
#include "app/register_components.h"
#include "app/script.h"
#include "app/transcript.h"
#include "core/stage_list.h"
#include "engine/binding.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/trace.h"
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
// The seed the stage tests play the scripts with: a stage that draws lots is solved by its script
// under this seed.
constexpr std::uint64_t kScriptSeed = 7;
// A minute of a stage is a few plays of its script; a script that never stays in its stage must not
// make the bench play it for ever.
constexpr int kMaxScriptRuns = 60;

// CPU time of this thread: what a frame costs, whatever else the machine is doing.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Block {
  double seconds = 0;  // a frame, the mean of the block's frames
  double from = 0;     // game time at the block's start, from the start of its play
};

Block AtPercentile(std::vector<Block> v, double p) {
  if (v.empty()) return {};
  std::stable_sort(v.begin(), v.end(), [](const Block& a, const Block& b) { return a.seconds < b.seconds; });
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Times frames in blocks of consecutive measured frames. Whatever happens between the measured frames
// of a block (a tap, a script's next command) is part of the block; an unmeasured frame drops a block
// begun.
struct BlockTimer {
  std::vector<Block> blocks;
  int measuredFrames = 0;
  double playStart = 0;  // game time the blocks' `from` counts from

  void BeforeFrame(bool measured, double gameTime) {
    pending_ = measured;
    if (!measured) {
      inBlock_ = 0;
    } else if (inBlock_ == 0) {
      from_ = gameTime - playStart;
      start_ = ThreadSeconds();
    }
  }
  void AfterFrame() {
    if (!pending_) return;
    pending_ = false;
    ++measuredFrames;
    if (++inBlock_ == kBlockFrames) {
      blocks.push_back({(ThreadSeconds() - start_) / kBlockFrames, from_});
      inBlock_ = 0;
    }
  }

 private:
  bool pending_ = false;
  int inBlock_ = 0;
  double start_ = 0;
  double from_ = 0;
};

struct Bench {
  engine::Engine& engine;
  EngineAds ads;
  BlockTimer& timer;

  // One frame as the headless game runs it, the advertising SDK's turn included.
  void Frame(bool measured) {
    timer.BeforeFrame(measured, engine.time().time());
    engine.RunFrame();
    ads.Sync();
    timer.AfterFrame();
  }
  void Run(int count, bool measured) {
    for (int i = 0; i < count; ++i) Frame(measured);
  }
};

struct Load {
  double seconds = 0;
  long allocations = 0;
};

Load LoadCold(engine::Engine& engine, const std::string& scene) {
  const long before = gHeapAllocations.load(std::memory_order_relaxed);
  const double start = ThreadSeconds();
  engine.LoadScene(scene);
  engine.RunFrame();  // the frame ends with the load
  return {ThreadSeconds() - start, gHeapAllocations.load(std::memory_order_relaxed) - before};
}

std::vector<std::string> SceneNames(const std::filesystem::path& contentDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  return names;
}

// Digits compare as numbers, so that stage 2 comes before stage 10.
bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

// A game as the bench plays it: its own engine, booted on a fresh data folder.
class BenchGame {
 public:
  BenchGame(const engine::EngineConfig& config, std::ostream& err)
      : err_(err), engine_(std::make_unique<engine::Engine>(config)) {
    RegisterAllComponents(engine_->registry());
    pomrit::ApplyPlayerSettings(*engine_);
  }
  engine::Engine& engine() { return *engine_; }

  bool Boot(Load& load) {
    std::string error;
    const long allocationsBefore = gHeapAllocations.load(std::memory_order_relaxed);
    const double bootStart = ThreadSeconds();
    if (!engine_->Boot(&error)) {
      err_ << "pomrit: the game cannot start from '" << engine_->config().contentDir.string() << "':\n"
           << error << '\n';
      return false;
    }
    load = {ThreadSeconds() - bootStart,
            gHeapAllocations.load(std::memory_order_relaxed) - allocationsBefore};
    return true;
  }
  // What a player's game has done by the time they change scene: read every other scene ahead (the
  // bench's game does not do it on a thread, so that each row's first load is a cold one).
  void ReadEveryScene(const std::vector<std::string>& scenes) {
    for (const std::string& scene : scenes) engine_->CheckScene(scene);
  }

 private:
  std::ostream& err_;
  std::unique_ptr<engine::Engine> engine_;
};

// Stage nine at its busiest is the rain: the long press lets 72 potatoes and 3 beetles fall for five
// seconds. The minute is made of rains, each from a fresh stage; only the rain's frames count.
void NineRains(Bench& bench) {
  constexpr int kRainFrames = 280;
  while (bench.timer.measuredFrames < kMinuteOfFrames) {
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
  bench.engine.LoadScene("GameScene20");
  bench.Run(kFramesToShowAScene, false);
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
  while (bench.timer.measuredFrames < kMinuteOfFrames) {
    bench.engine.LoadScene("GozituDanScene");
    bench.Run(kWalkFrom, false);
    bench.Run(kWalkFrames, true);
  }
}

struct ScriptRun {
  int status = kExitOk;
  std::string errors;             // the driver's own messages
  std::optional<double> clearAt;  // game time of the stage's clear, from the play's start
};

// One play of the stage's script in a game just booted. Only the frames that begin in `scene` are timed:
// the script's way into the stage and out of it (the stage select) are not the stage. The stage is
// cleared when its clear is saved, or (the last stage, which ends in a scene of its own) when the game
// goes on to the scene after it.
ScriptRun PlayScript(engine::Engine& engine, const Script& script, const std::string& scene, int stage,
                     const std::string& sceneAfter, BlockTimer& timer) {
  ScriptRun run;
  std::ostream discarded(nullptr);  // the bench keeps only what `until` reads
  Transcript transcript(discarded);
  const double playStart = engine.time().time();
  timer.playStart = playStart;
  const std::string clearEvent = "CLEAR " + std::to_string(stage);
  const engine::Trace::ListenerId id =
      engine.trace().Subscribe([&](const std::string& kind, const std::string& text) {
        transcript.Write(EventTime(engine, kind), kind, text);
        const bool cleared =
            (kind == "pref" && text == clearEvent) || (kind == "scene" && text == sceneAfter);
        if (cleared && !run.clearAt) run.clearAt = engine.time().time() - playStart;
      });
  EngineGame game(engine);
  EngineAds ads(engine);
  game.SetBetweenFrames([&] {
    ads.Sync();
    timer.AfterFrame();
    timer.BeforeFrame(engine.activeSceneName() == scene, engine.time().time());
  });
  std::ostringstream errors;
  Driver driver(game, ads, transcript, errors);
  timer.BeforeFrame(engine.activeSceneName() == scene, engine.time().time());
  run.status = driver.Run(script);
  timer.BeforeFrame(false, 0);  // the frames after the script are not its play
  transcript.Close();
  engine.trace().Unsubscribe(id);
  run.errors = errors.str();
  return run;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Row(const std::string& scene, std::size_t objects, const Load& load, bool counted, double median,
                double busiest, const std::string& what) {
  const std::string allocs = counted ? std::to_string(load.allocations) : "-";
  char line[512];
  std::snprintf(line, sizeof line, "%-16s %8zu %10.3f %8s %12.2f %12.2f  %s\n", scene.c_str(), objects,
                load.seconds * 1e3, allocs.c_str(), median, busiest, what.c_str());
  return line;
}

// Game times as the transcripts write them.
std::string Seconds(double s) {
  return Fixed3(s) + " s";
}

}  // namespace

int RunBench(const Options& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path data = options.dataDir.empty()
                                         ? std::filesystem::temp_directory_path() / "pomrit-bench"
                                         : std::filesystem::path(options.dataDir);
  // Every game of the bench starts with no progress, as the stage tests do: a played stage saves.
  const std::filesystem::path gameData = data / "pomrit-bench-game";
  engine::EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = gameData;
  config.storage = std::make_shared<posix::PosixStorage>();
  config.fps = options.fps;
  config.seed = options.seed.value_or(1);
  config.headless = true;
  config.readScenesAhead = false;  // every first load below is a cold one
  if (!options.language.empty()) config.language = options.language;
  AddGameSounds(config);
  engine::EngineConfig scriptConfig = config;
  scriptConfig.seed = options.seed.value_or(kScriptSeed);

  std::vector<std::string> scenes = SceneNames(options.contentDir);
  std::sort(scenes.begin(), scenes.end(), NaturalLess);
  if (!options.benchScene.empty() &&
      std::find(scenes.begin(), scenes.end(), options.benchScene) == scenes.end()) {
    err << "pomrit: no scene '" << options.benchScene << "' to bench\n";
    return kExitScriptError;
  }

  engine::ComponentRegistry registry;  // for the stage list
  RegisterAllComponents(registry);

  const bool counted = gHeapAllocationsCounted.load(std::memory_order_relaxed);
  char line[512];
  std::snprintf(line, sizeof line, "%-16s %8s %10s %8s %12s %12s  %s\n", "scene", "objects", "load ms",
                "allocs", "median us", "busiest us", "a minute of");
  out << line;
  double worstMedian = 0, worstBusiest = 0;
  int failures = 0;
  // One row; the last line gives the worst of every row.
  const auto report = [&](const std::string& scene, std::size_t objects, const Load& load,
                          const std::vector<Block>& blocks, const std::string& what, bool withBusiestTime) {
    const Block median = AtPercentile(blocks, 0.5);
    const Block busiest = AtPercentile(blocks, 1.0);
    worstMedian = std::max(worstMedian, median.seconds * 1e6);
    worstBusiest = std::max(worstBusiest, busiest.seconds * 1e6);
    const std::string when = withBusiestTime ? ", busiest second from " + Seconds(busiest.from) : "";
    out << Row(scene, objects, load, counted, median.seconds * 1e6, busiest.seconds * 1e6, what + when);
  };

  for (const std::string& scene : scenes) {
    if (!options.benchScene.empty() && scene != options.benchScene) continue;
    std::filesystem::remove_all(gameData);
    // A game of its own for each scene, so that no scene is read before its own row (the how-to-play
    // film ends in stage one, say). The scene the game starts in is loaded by the start itself: its row
    // times the whole start.
    const int stage = pomrit::StagesOf(registry).StageOf(scene);
    const std::filesystem::path scriptFile =
        options.scriptsDir.empty() || stage == 0
            ? std::filesystem::path()
            : std::filesystem::path(options.scriptsDir) / ("stage" + std::to_string(stage) + ".txt");
    const std::optional<std::string> scriptText = scriptFile.empty() ? std::nullopt : ReadText(scriptFile);
    std::optional<BenchGame> game;
    game.emplace(config, err);
    Load load;
    if (!game->Boot(load)) return 3;
    std::string what = "play from the load";
    if (game->engine().activeSceneName() == scene) {
      what = "play from the start";
    } else {
      load = LoadCold(game->engine(), scene);
    }
    std::size_t objects = 0;
    game->engine().ForEachObject([&objects](engine::GameObject&) { ++objects; });

    BlockTimer timer;
    if (scriptText) {
      // The stage as a player solves it: its script loses it and then wins it, and the minute is made of
      // such plays. Each is the stage test's own play, a fresh game from its start under the test's seed:
      // a script taps at moments of the game's clock.
      game.reset();  // the rewarded video is the process's one, as on a phone: one game at a time
      const Script script = ParseScript(*scriptText);
      if (script.error) {
        err << "pomrit: " << scriptFile.string() << ": " << script.error->ToString() << '\n';
        return kExitScriptError;
      }
      std::optional<double> clearAt;
      std::string failed;
      for (int run = 0; run < kMaxScriptRuns && timer.measuredFrames < kMinuteOfFrames; ++run) {
        std::filesystem::remove_all(gameData);
        BenchGame play(scriptConfig, err);
        Load ignored;
        if (!play.Boot(ignored)) return 3;
        play.ReadEveryScene(scenes);
        const std::string after = pomrit::StagesOf(registry).After(stage);
        const ScriptRun played = PlayScript(play.engine(), script, scene, stage, after, timer);
        if (played.status != kExitOk || !played.clearAt) {
          failed = played.status != kExitOk
                       ? "ends with status " + std::to_string(played.status) + " " + played.errors
                       : "does not clear the stage";
          break;
        }
        if (!clearAt) clearAt = played.clearAt;
      }
      const std::string name = scriptFile.filename().string();
      if (!failed.empty()) {
        ++failures;
        while (!failed.empty() && failed.back() == '\n') failed.pop_back();
        err << "pomrit: " << scriptFile.string() << " " << failed << '\n';
        report(scene, objects, load, timer.blocks, name + " FAILS: the row is not the stage solved", false);
      } else {
        report(scene, objects, load, timer.blocks, name + ", cleared at " + Seconds(*clearAt), true);
      }
    } else {
      game->ReadEveryScene(scenes);
      Bench bench{game->engine(), EngineAds(game->engine()), timer};
      bench.Run(kFramesToShowAScene, false);
      if (scene == "GozituDanScene") {
        Walks(bench);
        what = "the walk";
      } else {
        bench.Run(kMinuteOfFrames, true);
      }
      report(scene, objects, load, timer.blocks, what, false);
    }

    // The moments a player can push a stage to beyond its script.
    if (scene == "GameScene9" || scene == "GameScene20") {
      game.reset();
      std::filesystem::remove_all(gameData);
      BenchGame stress(config, err);
      Load ignored;
      if (!stress.Boot(ignored)) return 3;
      stress.ReadEveryScene(scenes);
      BlockTimer stressTimer;
      Bench bench{stress.engine(), EngineAds(stress.engine()), stressTimer};
      if (scene == "GameScene9") {
        NineRains(bench);
        what = "the rain";
      } else {
        TwentyFullSky(bench);
        what = "forty fish in flight";
      }
      report(scene, objects, load, stressTimer.blocks, what, false);
    }
  }
  std::snprintf(line, sizeof line,
                "worst median %.2f us, busiest second %.2f us (CPU a frame, timed %d frames at a time)\n",
                worstMedian, worstBusiest, kBlockFrames);
  out << line;
  std::filesystem::remove_all(gameData);
  if (options.dataDir.empty()) std::filesystem::remove_all(data);
  return failures == 0 ? kExitOk : kExitExpectFailed;
}

}  // namespace app
