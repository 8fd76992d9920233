/*
 * Boots a headless game, plays weighted random events at it and reports how many went wrong.
 * RunMonkey sets up the engine with a trace listener that notes the scenes seen, then calls
 * Monkey::Event in a loop; events feed pointer input or change the scene, adverts or network, and
 * advance the game through EngineGame. Exceptions and scenes that refuse to load both end in
 * Monkey::Fail, whose count feeds the exit status. One seed drives the engine and the monkey's
 * choices alike.
 */
#include "app/monkey.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/engine_ads.h"
#include "app/game_sounds.h"
#include "app/driver.h"
#include "app/engine_game.h"
#include "app/headless.h"
#include "app/register_components.h"
#include "app/transcript.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "platform/posix/posix_storage.h"

namespace app {
namespace {

// Random points have the origin in the middle: x runs from -360 to 360 and y from -640 to 640.
constexpr float kHalfWidth = 360, kHalfHeight = 640;

std::vector<std::string> ScenesIn(const std::filesystem::path& contentDir) {
  std::vector<std::string> names;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception; Event then skips its scene changes.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes", ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, and scenes are picked by index, so sorting keeps a seed's
  // choices the same from one machine to another.
  std::sort(names.begin(), names.end());
  return names;
}

// Every choice draws from the one generator, random_, so adding, dropping or reordering a draw
// changes all the later events of a given seed.
class Monkey {
 public:
  Monkey(engine::Engine& engine, EngineGame& game, EngineAds& ads, std::vector<std::string> scenes,
         std::uint64_t seed)
      : engine_(engine), game_(game), ads_(ads), scenes_(std::move(scenes)), random_(seed) {}

  // One random event, with the frames it needs.
  void Event() {
    // Weights: taps on objects most, as a child aims at what it sees.
    static constexpr int kWeights[] = {30, 10, 8, 12, 8, 10, 3, 3, 2, 2};
    // A weight's position is its case number below, so the two must stay in step. The weights add
    // up to 88: case 0 comes up 30 times in 88, about 34%, and index 9, the back key, falls to
    // default.
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    switch (pick(random_)) {
      case 0:
        Tap(ObjectPoint());
        break;
      case 1:
        Tap(AnyPoint());
        break;
      case 2:
        Press(Pick() ? ObjectPoint() : AnyPoint(), Between(0.2, 2.0));
        break;
      case 3:
        Drag(Pick() ? ObjectPoint() : AnyPoint(), Pick() ? ObjectPoint() : AnyPoint());
        break;
      case 4: {
        const engine::Vec2 at = ObjectPoint();
        // Two to six taps at a point chosen once, even if the object moves away. Down and up come
        // with no frame between them, and Count(0, 1) may give no frame after them either, so
        // several taps can land in the same frame.
        for (int i = Count(2, 6); i > 0; --i) {
          engine_.input().PointerDown(at);
          engine_.input().PointerUp(at);
          Frames(Count(0, 1));
        }
        break;
      }
      case 5:
        Frames(Count(1, 120));
        break;
      case 6:
        if (!scenes_.empty()) {
          const std::string& scene =
              scenes_[static_cast<std::size_t>(Count(0, static_cast<int>(scenes_.size()) - 1))];
          // A scene that will not load is reported as text, not thrown, so it has to be passed to
          // Fail here to be counted.
          const std::string error = game_.LoadScene(scene);
          if (!error.empty()) Fail(error);
          Frames(1);
        }
        break;
      case 7:
        // Errors such as "no advert showing" are the SDK saying no; a monkey does not care.
        switch (Count(0, 3)) {
          case 0:
            (void)ads_.SetFill(true);
            break;
          case 1:
            (void)ads_.SetFill(false);
            break;
          case 2:
            (void)ads_.Reward();
            break;
          default:
            (void)ads_.Close();
            break;
        }
        Frames(1);
        break;
      case 8:
        game_.SetNetwork(Pick());
        Frames(1);
        break;
      default:
        // The back key, as the window gives it.
        game_.BackKey();
        Frames(1);
        break;
    }
  }

  void Fail(const std::string& what) {
    ++failures;
    // All failures are counted but only the first 20 texts are kept, so a game that fails at each
    // event does not flood the error output.
    if (failures <= 20) errors.push_back(what);
  }

  long long failures = 0;
  std::vector<std::string> errors;  // the first few

 private:
  // Both ends are included, which is why index picks pass size - 1 and must first rule out an
  // empty list.
  int Count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  bool Pick() { return Count(0, 1) == 1; }

  engine::Vec2 AnyPoint() {
    return {static_cast<float>(Between(-kHalfWidth, kHalfWidth)),
            static_cast<float>(Between(-kHalfHeight, kHalfHeight))};
  }
  // The centre of something drawn now, or anywhere when nothing is.
  engine::Vec2 ObjectPoint() {
    const std::vector<engine::GameObject*>& drawn = engine_.DrawList();
    // Count(0, -1) would be an invalid range, hence the fallback before picking.
    if (drawn.empty()) return AnyPoint();
    const engine::GameObject* o =
        drawn[static_cast<std::size_t>(Count(0, static_cast<int>(drawn.size()) - 1))];
    const engine::Vec3 p = o->position();
    return {p.x, p.y};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_.RunFrame();
  }
  // A frame runs between down and up, so the game gets to see the pointer held, unlike in the
  // rapid taps of Event.
  void Tap(engine::Vec2 at) {
    engine_.input().PointerDown(at);
    Frames(1);
    engine_.input().PointerUp(at);
    Frames(1);
  }
  void Press(engine::Vec2 at, double seconds) {
    engine_.input().PointerDown(at);
    // The time is cut to whole frames: 0.25 s at 60 frames a second is 15. The minimum of one
    // keeps down and up in separate frames at very low rates.
    Frames(std::max(1, static_cast<int>(seconds * game_.Fps())));
    engine_.input().PointerUp(at);
    Frames(1);
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    engine_.input().PointerDown(from);
    Frames(1);
    const int steps = Count(2, 12);
    for (int i = 1; i <= steps; ++i) {
      // The pointer is already down at the start, so i begins at 1 and t ends at exactly 1: four
      // steps give 0.25, 0.5, 0.75 and 1.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine_.input().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frames(1);
    }
    engine_.input().PointerUp(to);
    Frames(1);
  }

  engine::Engine& engine_;
  EngineGame& game_;
  EngineAds& ads_;
  std::vector<std::string> scenes_;
  std::mt19937_64 random_;
};

}  // namespace

int RunMonkey(const Options& options, std::ostream& out, std::ostream& err) {
  const std::uint64_t seed = options.seed.value_or(1);
  std::set<std::string> visited;
  engine::EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  config.storage = std::make_shared<posix::PosixStorage>();
  config.fps = options.fps;
  config.seed = seed;
  config.headless = true;
  AddGameSounds(config);
  // Both outlive the engine, whose last objects may still emit events as they are destroyed.
  std::ofstream transcriptFile;
  if (!options.transcript.empty()) {
    transcriptFile.open(options.transcript, std::ios::binary | std::ios::trunc);
    if (!transcriptFile) {
      err << "pomrit: cannot write transcript '" << options.transcript << "'\n";
      return kExitScriptError;
    }
  }
  Transcript transcript(transcriptFile);
  // Null until the engine is constructed; events emitted during construction are stamped 0.0
  // because there is no clock to ask yet.
  const engine::Engine* running = nullptr;
  // The write flag is fixed here, so the file must be opened before this point. Without a
  // transcript option the listener still collects scenes but writes nothing.
  config.traceListener = [&visited, &transcript, &running, write = transcriptFile.is_open()](
                             const std::string& kind, const std::string& text) {
    if (kind == "scene") visited.insert(text);
    if (write) transcript.Write(running ? EventTime(*running, kind) : 0.0, kind, text);
  };
  engine::Engine engine(std::move(config));
  running = &engine;
  RegisterAllComponents(engine.registry());
  std::string error;
  if (!engine.Boot(&error)) {
    err << "pomrit: the game cannot start from '" << options.contentDir << "':\n" << error << '\n';
    return 3;
  }
  EngineGame game(engine);
  EngineAds ads(engine);
  game.SetBetweenFrames([&ads] { ads.Sync(); });
  const std::vector<std::string> scenes = ScenesIn(options.contentDir);
  Monkey monkey(engine, game, ads, scenes, seed);

  MonkeyReport report;
  for (; report.events < options.monkeyEvents; ++report.events) {
    // An exception abandons the rest of that event only; it is recorded under the event's number
    // and play goes on to the full count.
    try {
      monkey.Event();
    } catch (const std::exception& e) {
      monkey.Fail(std::string("event ") + std::to_string(report.events) + ": " + e.what());
    }
  }
  transcript.Close();
  report.failures = monkey.failures;
  report.scenesInContent = static_cast<int>(scenes.size());
  // Counts only scenes that have a file in the content, so other names in the trace cannot push
  // the figure above the total.
  for (const std::string& scene : scenes) report.scenesVisited += visited.count(scene) ? 1 : 0;
  for (const std::string& e : monkey.errors) err << "pomrit: monkey: " << e << '\n';
  out << "monkey events " << report.events << " scenes " << report.scenesVisited << "/"
      << report.scenesInContent << " failures " << report.failures << " seed " << seed << std::endl;
  const int code = report.failures == 0 ? 0 : 1;
  return transcript.Checked(code, err);
}

}  // namespace app
