// Engine speed: loading a scene of 300 objects (read, checked and built cold, goal under 1 ms) and one
// headless frame of 500 active objects with components (goal under 0.2 ms of CPU).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/clip_catalog.h"
#include "engine/component_registry.h"
#include "engine/content/scene_parser.h"
#include "engine/content/scene_reader.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "platform/posix/posix_storage.h"

namespace {

// A typical stage script: a few fields, a little work each frame.
class Wobble : public engine::Component {
 public:
  engine::ObjectRef target;
  engine::AudioClip clip;
  float speed = 1;
  int hits = 0;
  void Update() override {
    engine::Vec3 p = gameObject().localPosition();
    p.x += speed * engine().time().deltaTime();
    gameObject().SetLocalPosition(p);
    if (target && target->activeInHierarchy()) ++hits;
  }
  void Poke() { ++hits; }
};

void Register(engine::ComponentRegistry& r) {
  r.Add<Wobble>("Wobble")
      .Field("target", &Wobble::target)
      .Field("clip", &Wobble::clip)
      .Field("speed", &Wobble::speed)
      .Op("Poke", &Wobble::Poke);
}

// `groups` panels of `perGroup` objects each, every object with an image, a text or a button, and a
// Wobble with references across the scene.
std::string SceneJson(int groups, int perGroup) {
  std::ostringstream s;
  s << R"({"objects": [)";
  for (int g = 0; g < groups; ++g) {
    if (g) s << ",";
    s << R"({"name": "Group)" << g << R"(", "size": [720, 1280], "components": [{"type": "Panel", "order": )"
      << g << R"(}], "children": [)";
    for (int i = 0; i < perGroup; ++i) {
      if (i) s << ",";
      s << R"({"name": "Item)" << g << "_" << i << R"(", "tag": "Item", "position": [)" << (i * 7 % 300)
        << ", " << (g * 11 % 500) << R"(], "size": [80, 80], "components": [)";
      switch (i % 3) {
        case 0:
          s << R"({"type": "Image", "sprite": "emoji:🐧", "color": [1, 1, 1, 0.8]})";
          break;
        case 1:
          s << R"({"type": "Text", "text": "ポムリット", "size": 40})";
          break;
        default:
          s << R"({"type": "Image", "sprite": "round"}, {"type": "Button", "onClick": {"type": "Wobble", "op": "Poke"}})";
      }
      s << R"(, {"type": "Wobble", "speed": 2.5, "clip": "GETSE", "target": "Group)" << g << R"("}]})";
    }
    s << "]}";
  }
  s << "]}";
  return s.str();
}

class BenchContent {
 public:
  BenchContent() {
    dir_ = std::filesystem::temp_directory_path() / ("pomrit-engine-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "content" / "scenes");
    std::filesystem::create_directories(dir_ / "data");
    Write("game.json", R"({"firstScene": "Empty", "fixedStep": 0.02, "settings": {}})");
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("scenes/Scene300.json", SceneJson(20, 15));  // 20 panels + 300 items
    Write("scenes/Scene500.json", SceneJson(10, 50));  // 500 items
  }
  ~BenchContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir() const { return dir_ / "content"; }
  std::unique_ptr<engine::Engine> MakeEngine(bool readAhead = true) const {
    auto clips = std::make_shared<engine::TableClipCatalog>();
    clips->Add("GETSE", 0.3);
    engine::EngineConfig config;
    config.contentDir = dir_ / "content";
    config.dataDir = dir_ / "data";
    config.storage = std::make_shared<posix::PosixStorage>();
    config.clips = clips;
    config.readScenesAhead = readAhead;
    auto e = std::make_unique<engine::Engine>(config);
    Register(e->registry());
    e->Boot();
    return e;
  }

 private:
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir_ / "content" / rel) << text;
  }
  std::filesystem::path dir_;
};

const BenchContent& Content() {
  static BenchContent content;
  return content;
}

// Cold: a fresh engine (booted on an empty scene, not reading ahead) loads the scene for the first time,
// so its file is read, parsed, checked and built during the load, the objects are awoken and the frame
// that ends with the load runs. Only that is timed, not making or destroying the engine.
void BM_LoadScene300_FirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = Content().MakeEngine(false);
    state.ResumeTiming();
    e->LoadScene("Scene300");
    e->RunFrame();
    state.PauseTiming();
    if (e->activeSceneName() != "Scene300") state.SkipWithError("load failed");
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene300_FirstTime)->Unit(benchmark::kMillisecond);

// A scene change in the game: the scene was read and checked ahead (after boot, or on an earlier entry),
// so the load destroys the old scene and builds the new one.
void BM_LoadScene300_Again(benchmark::State& state) {
  auto e = Content().MakeEngine();
  for (auto _ : state) {
    e->LoadScene("Scene300");
    e->RunFrame();
  }
  if (e->activeSceneName() != "Scene300") state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadScene300_Again)->Unit(benchmark::kMillisecond);

// The two halves of a first load: reading the JSON with its includes, then checking it.
void BM_ReadScene300(benchmark::State& state) {
  engine::SceneReader reader(Content().dir());
  for (auto _ : state) {
    engine::ExpandedScene scene;
    std::vector<std::string> errors;
    reader.Read("Scene300", scene, errors);
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_ReadScene300)->Unit(benchmark::kMillisecond);

void BM_CheckScene300(benchmark::State& state) {
  auto e = Content().MakeEngine();
  engine::TableClipCatalog clips;
  clips.Add("GETSE", 0.3);
  engine::SceneReader reader(Content().dir());
  engine::ExpandedScene scene;
  std::vector<std::string> errors;
  reader.Read("Scene300", scene, errors);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::ParseScene("Scene300", scene, e->registry(), clips, errors));
  }
}
BENCHMARK(BM_CheckScene300)->Unit(benchmark::kMillisecond);

void BM_Frame500(benchmark::State& state) {
  auto e = Content().MakeEngine();
  e->LoadScene("Scene500");
  e->RunFrame();
  e->RunFrame();
  for (auto _ : state) e->RunFrame();
  state.counters["objects"] = static_cast<double>(e->FindObjectsWithTag("Item").size());
}
BENCHMARK(BM_Frame500)->Unit(benchmark::kMicrosecond);

// What the window's renderer and a tap cost on top: the draw list and a hit test of 500 objects.
void BM_DrawListAndHitTest500(benchmark::State& state) {
  auto e = Content().MakeEngine();
  e->LoadScene("Scene500");
  e->RunFrame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(e->DrawList());
    benchmark::DoNotOptimize(e->RaycastAll({10, 10}));
  }
}
BENCHMARK(BM_DrawListAndHitTest500)->Unit(benchmark::kMicrosecond);

// Leaving a scene of 30,000 root objects (made by code, as a spawner would): goal linear in the roots.
void BM_SceneChange30000Roots(benchmark::State& state) {
  auto e = Content().MakeEngine();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 30000; ++i) e->CreateObject("Root" + std::to_string(i), nullptr);
    e->LoadScene("Empty");
    state.ResumeTiming();
    e->RunFrame();
  }
}
BENCHMARK(BM_SceneChange30000Roots)->Unit(benchmark::kMillisecond);

// A name lookup that matches the first root of 30,000: it should stop there.
void BM_FindFirstOf30000(benchmark::State& state) {
  auto e = Content().MakeEngine();
  for (int i = 0; i < 30000; ++i) e->CreateObject(i == 0 ? "Wanted" : "Root" + std::to_string(i), nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(e->Find("Wanted"));
}
BENCHMARK(BM_FindFirstOf30000)->Unit(benchmark::kMicrosecond);

// A spawner's objects each going on a frame of their own (a delayed destroy apiece), among as many that
// stay: the cost per destroyed object should not grow with the count.
void BM_DestroyOnDifferentFrames(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto e = Content().MakeEngine();
    for (int i = 0; i < 2 * count; ++i) {
      engine::GameObject& o = e->CreateObject("Spawned" + std::to_string(i), nullptr);
      o.AddComponent<engine::Image>();
      if (i % 2 == 0) e->Destroy(o, (i / 2 + 1) / 60.0);
    }
    e->RunFrame();
    state.ResumeTiming();
    for (int frame = 0; frame < count; ++frame) e->RunFrame();
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyOnDifferentFrames)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
