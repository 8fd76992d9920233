#pragma once
// How one run of the engine is set up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioOutput;
class ClipCatalog;
class ContentArrival;
class PlatformServices;
class Storage;

struct EngineConfig {
  std::filesystem::path contentDir;  // holds game.json, scenes/, prefabs/, sounds/, art/
  std::filesystem::path dataDir;     // the settings store's folder; empty: the storage's default folder
  int fps = 60;                      // headless frame rate (RunFrame() advances 1/fps)
  std::uint64_t seed = 1;            // random seed (--seed)
  bool headless = true;
  // The language the player's system prefers, a table name of content/text ("ja", "en"); played until
  // the game chooses another (Engine::SetLanguage). The window asks the system; headless runs say it.
  std::string language = "ja";
  float dragThreshold = 10;  // canvas units
  // None: HeadlessServices (the engine's own recorder, see Engine::headlessServices()).
  std::shared_ptr<PlatformServices> services;
  // Where the settings are kept (the platform's: platform/posix, platform/web). Required: a game that
  // silently kept nothing would lose every player's progress.
  std::shared_ptr<Storage> storage;
  // The clips the game's sounds name: whoever makes the sounds (the synthesiser's bank, a test's table)
  // says which exist and how long each is. None: no clip exists, and the game is silent.
  std::shared_ptr<const ClipCatalog> clips;
  // What went wrong while the platform made what it hands in here (a bad sound recipe): written to the
  // log as the engine starts, so that a transcript and the window's log show it like the engine's own.
  std::vector<std::string> startProblems;
  // Content that comes in parts (the browser's page): which scenes are on hand yet. None: all of it is on
  // disk from the start.
  std::shared_ptr<ContentArrival> arrival;
  // After boot, read and check every scene on a worker thread so that scene changes find them ready.
  bool readScenesAhead = true;
  // Not owned; none for silence (headless).
  AudioOutput* audioOutput = nullptr;
  // Subscribed to the trace before anything else is made, so that messages of the engine's own start
  // (a damaged settings file, a bad sound recipe) reach a transcript too.
  std::function<void(const std::string& kind, const std::string& text)> traceListener;
};

}  // namespace engine
