/*
 * Gives a test a content folder of its own and an engine that runs on it. The test writes its
 * scenes and prefabs first, then calls Start, which adds game.json, builds the engine and boots
 * it, and then steps it with Frames. The clips and arrival members are read inside Start, so
 * setting them later does not change that engine's config. A failed boot stops nothing here:
 * booted and bootError keep the outcome for the test to check.
 */
#pragma once
// A throwaway content folder and an engine on it, with a small clip table instead of the sound bank.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_catalog.h"
#include "engine/component_registry.h"
#include "engine/content/content_arrival.h"
#include "engine/engine.h"
#include "engine/store/memory_storage.h"
#include "engine/trace.h"

namespace enginetest {

class TempContent {
 public:
  TempContent() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, the counter the folders made
    // within one program.
    dir_ = std::filesystem::temp_directory_path() /
           ("pomrit-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "content" / "scenes");
    std::filesystem::create_directories(dir_ / "content" / "prefabs");
    std::filesystem::create_directories(dir_ / "data");
  }
  ~TempContent() {
    std::error_code ec;
    // With an error_code a failed removal does not throw; an exception leaving a destructor would
    // end the whole test program.
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path content() const { return dir_ / "content"; }
  std::filesystem::path data() const { return dir_ / "data"; }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(content() / relative) << text;
  }
  void Scene(const std::string& name, const std::string& json) const {
    Write("scenes/" + name + ".json", json);
  }
  void Prefab(const std::string& name, const std::string& json) const {
    Write("prefabs/" + name + ".json", json);
  }

 private:
  std::filesystem::path dir_;
};

// Every trace event, as "kind text".
struct TraceLog {
  std::vector<std::string> lines;
  void Attach(engine::Engine& e) {
    e.trace().Subscribe([this](const std::string& k, const std::string& t) { lines.push_back(k + " " + t); });
  }
  std::vector<std::string> OfKind(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      // The space makes the kind match as a whole word: "load" picks "load S" but not "loaded S".
      if (l.rfind(kind + " ", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  // Makes the engine (registering types with `registerTypes`) and boots into `first`.
  engine::Engine& Start(const std::string& first, void (*registerTypes)(engine::ComponentRegistry&) = nullptr,
                        int fps = 60) {
    // The scene name goes into the JSON unescaped, so it must hold no quotes or backslashes.
    content.Write("game.json",
                  "{\"firstScene\": \"" + first +
                      "\", \"fixedStep\": 0.02, \"settings\": {\"Link\": \"https://example.org/x\"}}");
    auto table = std::make_shared<engine::TableClipCatalog>();
    table->Add("GETSE", 0.3);
    table->Add("OKSE", 0.5);
    table->Add("BGM", 8, true);
    engine::EngineConfig config;
    config.contentDir = content.content();
    config.dataDir = content.data();
    config.storage = std::make_shared<engine::MemoryStorage>();
    config.fps = fps;
    config.clips = clips ? clips : table;
    config.arrival = arrival;
    // A second Start in the same test replaces the engine, so pointers into the former one are
    // dead from here.
    eng = std::make_unique<engine::Engine>(config);
    // Types must be known before Boot, which loads the first scene and makes its components.
    if (registerTypes) registerTypes(eng->registry());
    trace.Attach(*eng);
    std::string error;
    booted = eng->Boot(&error);
    bootError = error;
    return *eng;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame();
  }

  // Declared before the engine, so destroyed after it: the folder outlasts its user.
  TempContent content;
  std::shared_ptr<engine::ClipCatalog> clips;  // set before Start for a catalog of the test's own
  std::shared_ptr<engine::ContentArrival> arrival;  // set before Start for content in parts
  std::unique_ptr<engine::Engine> eng;
  TraceLog trace;
  bool booted = false;
  std::string bootError;
};

}  // namespace enginetest
