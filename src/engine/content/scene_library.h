#pragma once
// Reads and checks scenes once and keeps them: entering a scene again (a retry) costs only the building
// of its objects. After boot a worker thread reads and checks every other scene ahead, so a scene change
// usually finds its scene ready; what it finds is exactly what reading it then would give.
//
// The registry and the clip catalog must not change once reading ahead has begun (every component type
// is registered before Engine::Boot).

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/content/scene_def.h"

namespace engine {

class ClipCatalog;
class TextTables;
class ComponentRegistry;

class SceneLibrary {
 public:
  SceneLibrary(std::filesystem::path contentDir, const ComponentRegistry& registry, const ClipCatalog& clips,
               const TextTables& texts)
      : contentDir_(std::move(contentDir)), registry_(registry), clips_(clips), texts_(texts) {}
  ~SceneLibrary();
  SceneLibrary(const SceneLibrary&) = delete;
  SceneLibrary& operator=(const SceneLibrary&) = delete;

  bool Exists(std::string_view name) const;
  // Null with every problem in `error` (one per line).
  std::shared_ptr<const SceneDef> Get(const std::string& name, std::string& error);
  // Starts reading every scene of content/scenes on a worker thread.
  void ReadAhead();

 private:
  std::shared_ptr<const SceneDef> Cached(const std::string& name) const;
  std::shared_ptr<const SceneDef> Read(const std::string& name, std::string& error) const;
  void ReadAll();

  std::filesystem::path contentDir_;
  const ComponentRegistry& registry_;
  const ClipCatalog& clips_;
  const TextTables& texts_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const SceneDef>, std::less<>> cache_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace engine
