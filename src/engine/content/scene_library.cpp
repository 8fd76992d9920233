#include "engine/content/scene_library.h"

#include "engine/content/scene_parser.h"
#include "engine/content/scene_reader.h"

namespace engine {

namespace {

bool PlainName(std::string_view name) {
  // Scene names come from code and scripts; they never reach outside content/scenes.
  if (name.empty()) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return name != "." && name != "..";
}

}  // namespace

bool SceneLibrary::Exists(std::string_view name) const {
  if (!PlainName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(contentDir_ / "scenes" / (std::string(name) + ".json"), ec);
}

std::shared_ptr<const SceneSpec> SceneLibrary::Get(const std::string& name, std::string& error) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  if (!Exists(name)) {
    error = "no scene '" + name + "' (" + ContentLabel(contentDir_, "scenes/" + name + ".json") + " not found)";
    return nullptr;
  }
  std::vector<std::string> errors;
  ExpandedScene expanded;
  SceneReader reader(contentDir_);
  SceneSpec spec;
  if (reader.Read(name, expanded, errors)) spec = ParseScene(name, expanded, registry_, clips_, errors);
  if (!errors.empty()) {
    error.clear();
    for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
    return nullptr;
  }
  auto shared = std::make_shared<const SceneSpec>(std::move(spec));
  cache_.emplace(name, shared);
  return shared;
}

}  // namespace engine
