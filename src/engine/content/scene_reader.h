#pragma once
// Reads a scene file and everything it includes into one tree of plain JSON objects: includes replaced
// by the prefab's objects, patches applied, the top objects of each file marked with the file they came
// from ("$file"; children inherit it).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct ExpandedScene {
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json templates = nlohmann::json::array();
};

// "content/scenes/TitleScene.json" for messages: the content folder's own name, then the path in it.
std::string ContentLabel(const std::filesystem::path& contentDir, const std::filesystem::path& relative);

// Reads a whole JSON file; false with the reason in `error`. Files that are not regular files, very large or
// nested very deeply are refused before they are parsed.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::string& error);

class SceneReader {
 public:
  explicit SceneReader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  // Errors are appended, each naming the file (and the object where there is one).
  bool Read(const std::string& sceneName, ExpandedScene& out, std::vector<std::string>& errors);

 private:
  nlohmann::json ReadPiece(nlohmann::json&& doc, const std::string& label, ExpandedScene& scene,
                           std::vector<std::string>& errors);
  // Expands includes in place; `top` marks the objects with their file (their children inherit it).
  nlohmann::json ExpandList(nlohmann::json&& list, const std::string& label, bool top, ExpandedScene& scene,
                            std::vector<std::string>& errors);
  void ExpandObject(nlohmann::json& object, const std::string& label, bool top, ExpandedScene& scene,
                    std::vector<std::string>& errors);
  // `with` holds the include's values for the prefab's "$NAME" marks.
  nlohmann::json Include(const std::string& prefab, const nlohmann::json& with, const std::string& label,
                         ExpandedScene& scene, std::vector<std::string>& errors);
  void ApplyPatches(nlohmann::json& patches, nlohmann::json& objects, const std::string& label,
                    ExpandedScene& scene, std::vector<std::string>& errors);

  std::filesystem::path contentDir_;
  std::vector<std::string> includeStack_;
  int includes_ = 0;         // prefab includes read for this scene
  std::size_t objects_ = 0;  // objects expanded for this scene
};

// Finds an object in a tree of JSON objects by root path ("A/B") or by its unique name. Null with the
// reason in `error`.
nlohmann::json* FindJsonObject(nlohmann::json& roots, const std::string& ref, std::string& error);

}  // namespace engine
