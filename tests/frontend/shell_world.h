#pragma once
// A small headless run for the shell's unit tests: scenes written into a temporary content folder, the
// shell's components registered, a table of clips instead of the sound bank, and every trace event kept
// with its game time.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_host.h"
#include "ads/register_ads.h"
#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/audio/clip_catalog.h"
#include "engine/component_registry.h"
#include "engine/content/content_arrival.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/services.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "frontend/register_frontend.h"
#include "platform/posix/posix_storage.h"

namespace shelltest {

// The three persistent objects, as the shell's scenes bring them.
inline const char* kPersistent = R"(
  { "name": "GameMainManager", "tag": "GameController", "components": [
      { "type": "GameMainManager", "ButtonSE": "ButtonSE", "SaruSE": "SaruSE" },
      { "type": "AudioSource", "clip": "BGM", "loop": true, "playOnAwake": true } ] },
  { "name": "SceneFader", "components": [ { "type": "SceneFader" } ] },
  { "name": "AdMob", "components": [ { "type": "AdMob" } ] })";

inline std::string Scene(const std::string& objects) {
  return "{ \"objects\": [" + objects + "] }";
}

struct Event {
  double time;
  std::string text;  // "kind text"
};

class ShellWorld {
 public:
  // scenes: name -> scene JSON; the first scene is `first`.
  // headless false: the SDK behaves as in the window (its overlay plays the video and closes).
  // arrival: the content comes in parts (the browser's page), as it says.
  ShellWorld(const std::map<std::string, std::string>& scenes, const std::string& first,
             bool headless = true, std::shared_ptr<engine::ContentArrival> arrival = nullptr) {
    std::string pattern = "/tmp/pomrit-shell-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    std::filesystem::create_directories(root_ / "content" / "scenes");
    for (const auto& [name, json] : scenes) Write(root_ / "content" / "scenes" / (name + ".json"), json);
    Write(root_ / "content" / "game.json",
          "{ \"firstScene\": \"" + first +
              "\", \"settings\": { \"AdAppId\": \"app-id\", \"AdBannerUnitId\": \"banner-id\", "
              "\"AdRewardedUnitId\": \"rewarded-id\", \"AdInterstitialUnitId\": \"inter-id\" } }");

    auto clips = std::make_shared<engine::TableClipCatalog>();
    clips->Add("BGM", 30, true);
    clips->Add("ButtonSE", 0.12);
    clips->Add("SaruSE", 0.7);
    engine::EngineConfig config;
    config.contentDir = root_ / "content";
    config.dataDir = root_ / "data";
    config.storage = std::make_shared<posix::PosixStorage>();
    config.clips = clips;
    config.headless = headless;
    config.arrival = std::move(arrival);
    Start(config);
  }

  void Start(const engine::EngineConfig& config) {
    engine_ = std::make_unique<engine::Engine>(config);
    // The whole game, so that the shell's roads into the stages really arrive there.
    app::RegisterAllComponents(engine_->registry());
    engine::Engine* e = engine_.get();  // still reachable while the engine is torn down
    engine_->trace().Subscribe([this, e](const std::string& kind, const std::string& text) {
      events_.push_back({e->time().time(), kind + " " + text});
    });
  }

  // The game's own content (scenes, prefabs, sounds), or a copy of it in `dir`, with a fresh data folder.
  struct RealContent {
    std::filesystem::path dir = POMRIT_CONTENT_DIR;
  };
  explicit ShellWorld(const RealContent& content) {
    std::string pattern = "/tmp/pomrit-shell-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    engine::EngineConfig config;
    config.contentDir = content.dir;
    app::AddGameSounds(config);
    config.dataDir = root_ / "data";
    config.storage = std::make_shared<posix::PosixStorage>();
    Start(config);
  }

  ~ShellWorld() {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Boot() {
    std::string error;
    if (!engine_->Boot(&error)) throw std::runtime_error("boot: " + error);
  }

  engine::Engine& engine() { return *engine_; }
  double now() const { return engine_->time().time(); }

  // One frame as the driver runs it: the SDK's events due so far are handled first.
  void Frame() {
    pomrit::ads::SyncAdvertising(*engine_);
    engine_->RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * engine_->config().fps + 0.5)); }
  // Runs frames until `t` seconds after `start` have passed (a scene's timetable, read from its start).
  void RunTo(double start, double t) {
    while (now() < start + t - 1e-6) Frame();
  }
  // An object of the loaded scenes, shown or not; a missing one fails the test loudly.
  engine::GameObject& Obj(const std::string& path) {
    engine::GameObject* o = engine_->FindIncludingInactive(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }

  void SetOnline(bool online) { engine_->headlessServices()->online = online; }

  const std::vector<Event>& events() const { return events_; }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events_) n += e.text.rfind(prefix, 0) == 0;
    return n;
  }
  // Game time of the first event starting with prefix at or after `from`, or -1.
  double TimeOf(const std::string& prefix, double from = -1) const {
    for (const auto& e : events_)
      if (e.time >= from && e.text.rfind(prefix, 0) == 0) return e.time;
    return -1;
  }
  std::string Dump() const {
    std::string text;
    for (const auto& e : events_) text += std::to_string(e.time) + " " + e.text + "\n";
    return text;
  }

 private:
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<Event> events_;
};

}  // namespace shelltest
