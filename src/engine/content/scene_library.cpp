#include "engine/content/scene_library.h"

#include <algorithm>
#include <system_error>
#include <vector>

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

SceneLibrary::~SceneLibrary() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

bool SceneLibrary::Exists(std::string_view name) const {
  if (!PlainName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(contentDir_ / "scenes" / (std::string(name) + ".json"), ec);
}

std::shared_ptr<const SceneDef> SceneLibrary::Cached(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = cache_.find(name);
  return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<const SceneDef> SceneLibrary::Read(const std::string& name, std::string& error) const {
  std::vector<std::string> errors;
  ExpandedScene expanded;
  SceneReader reader(contentDir_);
  SceneDef def;
  try {
    if (reader.Read(name, expanded, errors)) def = ParseScene(name, expanded, registry_, clips_, errors, &texts_);
  } catch (const std::exception& e) {
    // A check that missed a shape of bad content: still a message, never a crash (this also runs on the
    // read-ahead thread, where an escaping exception would end the game).
    errors.push_back(ContentLabel(contentDir_, "scenes/" + name + ".json") +
                     ": cannot be loaded: " + e.what());
  }
  if (!errors.empty()) {
    error.clear();
    for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
    return nullptr;
  }
  return std::make_shared<const SceneDef>(std::move(def));
}

std::shared_ptr<const SceneDef> SceneLibrary::Get(const std::string& name, std::string& error) {
  if (auto cached = Cached(name)) return cached;
  if (!Exists(name)) {
    error =
        "no scene '" + name + "' (" + ContentLabel(contentDir_, "scenes/" + name + ".json") + " not found)";
    return nullptr;
  }
  std::shared_ptr<const SceneDef> def = Read(name, error);
  if (!def) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  // The worker may have read it meanwhile; both copies are the same, keep the first.
  return cache_.emplace(name, def).first->second;
}

void SceneLibrary::ReadAhead() {
  if (worker_.joinable()) return;
  try {
    worker_ = std::thread([this] { ReadAll(); });
  } catch (const std::system_error&) {
    // A system that gives no thread (the browser build has none): each scene is read when it loads.
  }
}

void SceneLibrary::ReadAll() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (stop_) return;
    if (Cached(name)) continue;
    std::string error;  // a broken scene is reported when it is loaded
    std::shared_ptr<const SceneDef> def = Read(name, error);
    if (!def) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.emplace(name, std::move(def));
  }
}

}  // namespace engine
