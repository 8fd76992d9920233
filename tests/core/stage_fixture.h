#pragma once
// A throwaway content folder holding one small stage scene, an engine on it with the game's component
// types, and a trace recorder that notes the game time of every event.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/register_ads.h"
#include "core/game_manager.h"
#include "core/register_core_components.h"
#include "engine/audio/clip_catalog.h"
#include "engine/binding.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/store/memory_storage.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "frontend/register_frontend.h"
#include "stages/register_stage_components.h"

namespace stagetest {

struct Event {
  double time;
  std::string line;  // "kind text"
};

class StageTest : public ::testing::Test {
 public:
  StageTest() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("pomrit-stage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "content" / "scenes");
    std::filesystem::create_directories(dir_ / "data");
  }
  ~StageTest() override {
    recording_ = false;  // the engine's own teardown still emits events
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Boots straight into a scene made of `objects` (a JSON array body) and `templates`.
  engine::Engine& Boot(const std::string& objects, const std::string& templates = "") {
    Write("game.json",
          R"({"firstScene": "S", "fixedStep": 0.02, "settings": {"ShareUrl": "https://example.org/p"}})");
    Write("scenes/S.json", "{\"objects\": [" + objects + "], \"templates\": [" + templates + "]}");
    auto clips = std::make_shared<engine::TableClipCatalog>();
    const char* keys[] = {"GETSE",    "MISSSE",      "GAMEOVERSE",  "BUTTONSE", "OKSE",
                          "CLEARSE",  "STAGE3SAOSE", "STAGE3AZISE", "OPENKEY",  "WORKSE",
                          "DAGEKISE", "GARVIXSE",    "SARUSE",      "BOMBSE",   "STAGE11SE"};
    double length = 0.30;
    for (const char* key : keys) {
      clips->Add(key, length);
      length += 0.01;  // every clip its own length, so a sum tells which ones played
    }
    clips->Add("BGM", 10, true);
    for (const auto& [name, seconds] : extraClips) clips->Add(name, seconds);
    engine::EngineConfig config;
    config.contentDir = dir_ / "content";
    config.dataDir = dir_ / "data";
    config.storage = std::make_shared<engine::MemoryStorage>();
    config.clips = clips;
    eng = std::make_unique<engine::Engine>(config);
    pomrit::RegisterCoreComponents(eng->registry());
    pomrit::RegisterStageComponents(eng->registry());
    pomrit::RegisterFrontendComponents(eng->registry());
    pomrit::RegisterAdsComponents(eng->registry());
    eng->trace().Subscribe([this](const std::string& kind, const std::string& text) {
      if (recording_) events.push_back({eng->time().unscaledTime(), kind + " " + text});
    });
    std::string error;
    const bool booted = eng->Boot(&error);
    EXPECT_TRUE(booted) << error;
    return *eng;
  }

  // The stage controller object with every clip filled in, and extra components / fields.
  static std::string GameManagerObject(const std::string& fields = "", const std::string& components = "") {
    std::string gm = R"({"name": "GameManager", "components": [{"type": "GameManager", "stageNo": 4,
      "GetSE": "GETSE", "MissSE": "MISSSE", "GameOverSE": "GAMEOVERSE", "ButtonSE": "BUTTONSE", "OkSE": "OKSE",
      "ClearSE": "CLEARSE", "Stage3SaoSE": "STAGE3SAOSE", "Stage3AziSE": "STAGE3AZISE", "OpenKeySE": "OPENKEY",
      "WorkSE": "WORKSE", "DagekiSE": "DAGEKISE", "GarvixSE": "GARVIXSE", "SaruSE": "SARUSE", "BombSE": "BOMBSE",
      "Stage11SE": "STAGE11SE")";
    if (!fields.empty()) gm += ", " + fields;
    gm += R"(}, {"type": "AudioSource"})";
    if (!components.empty()) gm += ", " + components;
    return gm + "]}";
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * eng->config().fps + 0.5)); }

  // Calls an operation by the name the scene content binds (GameManager.Stage2Clear), as a control would.
  void Call(const std::string& path, const std::string& type, const std::string& op, engine::OpArg arg = {}) {
    const engine::Binding binding{engine::ObjectRef(&Obj(path)), type, op, std::move(arg)};
    const std::string error = engine::Invoke(binding, eng->registry());
    EXPECT_EQ(error, "") << type << "." << op;
  }
  void CallGm(const std::string& op, engine::OpArg arg = {}) {
    Call("GameManager", "GameManager", op, std::move(arg));
  }

  pomrit::GameManager& Gm() const { return *eng->Find("GameManager")->GetComponent<pomrit::GameManager>(); }
  engine::GameObject& Obj(const std::string& path) const { return *eng->FindIncludingInactive(path); }

  std::vector<std::string> Lines(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.line.rfind(kind + " ", 0) == 0) out.push_back(e.line.substr(kind.size() + 1));
    }
    return out;
  }
  // Game time of the first event starting with `prefix`; -1 when none.
  double TimeOf(const std::string& prefix) const {
    for (const auto& e : events) {
      if (e.line.rfind(prefix, 0) == 0) return e.time;
    }
    return -1;
  }

  std::unique_ptr<engine::Engine> eng;
  std::vector<Event> events;
  // Clips of a stage's own, beside the controller's fifteen; fill before Boot.
  std::vector<std::pair<std::string, double>> extraClips;

 protected:
  // A file of the content folder (text tables beside the scene: "text/en.json").
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((dir_ / "content" / relative).parent_path());
    std::ofstream(dir_ / "content" / relative) << text;
  }

 private:
  std::filesystem::path dir_;
  bool recording_ = true;
};

}  // namespace stagetest
