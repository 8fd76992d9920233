#pragma once
// Reads and checks scenes on first use and keeps them: entering a scene again (a retry) costs only the
// building of its objects.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/scene_spec.h"

namespace engine {

class ClipCatalog;
class ComponentRegistry;

class SceneLibrary {
 public:
  SceneLibrary(std::filesystem::path contentDir, const ComponentRegistry& registry, const ClipCatalog& clips)
      : contentDir_(std::move(contentDir)), registry_(registry), clips_(clips) {}

  bool Exists(std::string_view name) const;
  // Null with every problem in `error` (one per line).
  std::shared_ptr<const SceneSpec> Get(const std::string& name, std::string& error);
  void Forget() { cache_.clear(); }

 private:
  std::filesystem::path contentDir_;
  const ComponentRegistry& registry_;
  const ClipCatalog& clips_;
  std::map<std::string, std::shared_ptr<const SceneSpec>, std::less<>> cache_;
};

}  // namespace engine
