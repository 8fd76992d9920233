#pragma once
// Reads a scene file and everything it includes into one tree of plain JSON objects: includes replaced
// by the prefab's objects, patches applied, the top objects of each file marked with the file they came
// from ("$file"; children inherit it). A component a patch adds carries the patching file in its own
// "$file"; keys a patch sets on an object or a component are listed in "$patched" with that file.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/json_tree.h"

namespace engine {

// The trees live in the arena, with the text of every file read for the scene.
struct ExpandedScene {
  JsonArena arena;
  JsonValue objects = JsonValue::Array();
  JsonValue templates = JsonValue::Array();
};

// "content/scenes/TitleScene.json" for messages: the content folder's own name, then the path in it.
std::string ContentLabel(const std::filesystem::path& contentDir, const std::filesystem::path& relative);

// Reads a whole JSON file; false with the reason in `error`. Files that are not regular files, very large or
// nested very deeply are refused before they are parsed.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::string& error);
// The same into a compact tree in `arena`, with the same checks and the same messages.
bool ReadJsonTree(const std::filesystem::path& file, const std::string& label, JsonArena& arena,
                  JsonValue& out, std::string& error);

class SceneReader {
 public:
  explicit SceneReader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  // Errors are appended, each naming the file (and the object where there is one).
  bool Read(const std::string& sceneName, ExpandedScene& out, std::vector<std::string>& errors);

  // What this scene's includes and values may still copy: each include copies its prefab, and each
  // exact "$NAME" mark its whole value, so a few small files could otherwise grow without bound.
  struct Budget {
    std::size_t left = 0;
    bool Spend(std::size_t bytes) {
      if (bytes > left) {
        left = 0;
        return false;
      }
      left -= bytes;
      return true;
    }
  };

 private:
  // `label` is the file's, kept in the scene's arena (objects are marked with it).
  JsonValue ReadPiece(JsonValue& doc, std::string_view label, ExpandedScene& scene,
                      std::vector<std::string>& errors);
  // Expands includes in place; `top` marks the objects with their file (their children inherit it).
  JsonValue ExpandList(JsonValue& list, std::string_view label, bool top, ExpandedScene& scene,
                       std::vector<std::string>& errors);
  void ExpandObject(JsonValue& object, std::string_view label, bool top, ExpandedScene& scene,
                    std::vector<std::string>& errors);
  // `with` holds the include's values for the prefab's "$NAME" marks.
  JsonValue Include(const std::string& prefab, const JsonValue& with, std::string_view label,
                    ExpandedScene& scene, std::vector<std::string>& errors);
  void ApplyPatches(JsonValue& patches, JsonValue& objects, std::string_view label, ExpandedScene& scene,
                    std::vector<std::string>& errors);

  // Reports the first include that finds the budget spent.
  void OverBudget(std::string_view label, const std::string& prefab, std::vector<std::string>& errors);

  // A prefab as its file read for this scene, before any values or patches: a prefab included again
  // (a button twenty times over) is copied from here rather than read and parsed again.
  struct PrefabFile {
    bool ok = false;
    JsonValue tree;     // in the scene's arena
    std::size_t bytes = 0;  // what a copy of its tree takes
    std::string error;  // when it cannot be used
  };

  std::filesystem::path contentDir_;
  std::map<std::string, PrefabFile, std::less<>> prefabs_;
  std::vector<std::string> includeStack_;
  int includes_ = 0;         // prefab includes read for this scene
  std::size_t objects_ = 0;  // objects expanded for this scene
  Budget budget_;
  bool overBudget_ = false;
};

// Finds an object in a tree of JSON objects by root path ("A/B") or by its unique name. Null with the
// reason in `error`.
JsonValue* FindJsonObject(JsonValue& roots, const std::string& ref, std::string& error);

}  // namespace engine
