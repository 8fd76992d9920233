#include "engine/content/scene_reader.h"

#include <algorithm>

#include "engine/content/content_path.h"
#include "engine/store/durable_file.h"

namespace engine {

using nlohmann::json;

namespace {

// Far beyond any real content (scenes are a few dozen kilobytes, thirteen levels deep, a few hundred
// objects), and low enough that a broken or hostile file is refused quickly and with little memory:
// everything that walks content recurses, so depth is bounded before anything walks it.
constexpr std::size_t kMaxFileBytes = 8 << 20;
constexpr int kMaxNesting = 64;
constexpr int kMaxIncludes = 256;
constexpr std::size_t kMaxObjects = 20000;
constexpr std::size_t kMaxText = 1 << 16;

// The deepest nesting of arrays and objects in JSON text, counted without parsing.
int Nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The same for parsed JSON, walked without recursion.
int JsonNesting(const json& root) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    if (deepest > kMaxNesting) return deepest;
    for (const json& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// The "type" of a component written in a patch or a scene, when it is a string.
std::string_view TypeOf(const json& component) {
  if (!component.is_object()) return {};
  const auto type = component.find("type");
  return type != component.end() && type->is_string() ? std::string_view(type->get_ref<const std::string&>())
                                                      : std::string_view();
}

}  // namespace

std::string ContentLabel(const std::filesystem::path& contentDir, const std::filesystem::path& relative) {
  std::filesystem::path dir = contentDir.lexically_normal();
  if (dir.filename().empty()) dir = dir.parent_path();
  std::string top = dir.filename().string();
  if (top.empty() || top == ".") top = "content";
  return (std::filesystem::path(top) / relative).generic_string();
}

bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, json& out,
                  std::string& error) {
  const ReadOutcome read = ReadWholeFile(file, kMaxFileBytes);
  if (!read.exists || !read.error.empty()) {
    error = label + ": cannot be read" + (read.error.empty() ? "" : " (it " + read.error + ")");
    return false;
  }
  if (Nesting(read.contents) > kMaxNesting) {
    error = label + ": nested more than " + std::to_string(kMaxNesting) + " levels deep";
    return false;
  }
  try {
    out = json::parse(read.contents);
  } catch (const json::exception& e) {
    // Syntax errors, and numbers beyond what a double holds.
    error = label + ": invalid JSON: " + e.what();
    return false;
  }
  return true;
}

namespace {

void CollectByName(json& list, const std::string& name, std::vector<json*>& out) {
  if (!list.is_array()) return;
  for (json& o : list) {
    if (!o.is_object()) continue;
    if (o.contains("name") && o["name"] == name) out.push_back(&o);
    if (o.contains("children")) CollectByName(o["children"], name, out);
  }
}

json* ChildNamed(json& list, std::string_view name) {
  if (!list.is_array()) return nullptr;
  for (json& o : list) {
    if (o.is_object() && o.contains("name") && o["name"].is_string() && o["name"].get<std::string>() == name)
      return &o;
  }
  return nullptr;
}

}  // namespace

json* FindJsonObject(json& roots, const std::string& ref, std::string& error) {
  if (ref.find('/') != std::string::npos) {
    json* list = &roots;
    json* at = nullptr;
    std::string_view rest = ref;
    while (!rest.empty()) {
      const std::size_t slash = rest.find('/');
      at = ChildNamed(*list, rest.substr(0, slash));
      if (!at) {
        error = "no object at '" + ref + "'";
        return nullptr;
      }
      static json empty = json::array();
      list = at->contains("children") ? &(*at)["children"] : &empty;
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
  }
  std::vector<json*> found;
  CollectByName(roots, ref, found);
  if (found.size() == 1) return found.front();
  error = found.empty() ? "no object named '" + ref + "'"
                        : "'" + ref + "' names " + std::to_string(found.size()) + " objects; use a path";
  return nullptr;
}

bool SceneReader::Read(const std::string& sceneName, ExpandedScene& out, std::vector<std::string>& errors) {
  const std::filesystem::path rel = std::filesystem::path("scenes") / (sceneName + ".json");
  const std::string label = ContentLabel(contentDir_, rel);
  json doc;
  std::string error;
  if (!ReadJsonFile(contentDir_ / rel, label, doc, error)) {
    errors.push_back(error);
    return false;
  }
  const std::size_t before = errors.size();
  includeStack_.clear();
  includes_ = 0;
  objects_ = 0;
  out.objects = ReadPiece(std::move(doc), label, out, errors);
  return errors.size() == before;
}

json SceneReader::ReadPiece(json&& doc, const std::string& label, ExpandedScene& scene,
                            std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(label + ": expected a JSON object with \"objects\"");
    return json::array();
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "objects" && key != "templates" && key != "patches") {
      errors.push_back(label + ": unknown key '" + key + "'");
    }
  }
  json objects = doc.contains("objects") ? ExpandList(std::move(doc["objects"]), label, true, scene, errors)
                                         : json::array();
  if (doc.contains("templates")) {
    json& templates = doc["templates"];
    if (!templates.is_array()) {
      errors.push_back(label + ": \"templates\" must be an array");
      templates = json::array();
    }
    for (json& t : templates) {
      if (!t.is_object() || t.contains("include")) {
        errors.push_back(label + ": a template must be one object");
        continue;
      }
      ExpandObject(t, label, true, scene, errors);
      scene.templates.push_back(std::move(t));
    }
  }
  if (doc.contains("patches")) ApplyPatches(doc["patches"], objects, label, scene, errors);
  return objects;
}

json SceneReader::ExpandList(json&& list, const std::string& label, bool top, ExpandedScene& scene,
                             std::vector<std::string>& errors) {
  json out = json::array();
  if (!list.is_array()) {
    errors.push_back(label + ": expected an array of objects");
    return out;
  }
  bool hasInclude = false;
  for (const json& entry : list) hasInclude = hasInclude || (entry.is_object() && entry.contains("include"));
  if (!hasInclude) {
    // The usual case: nothing to splice, the list stays where it is.
    for (json& entry : list) {
      if (!entry.is_object()) {
        errors.push_back(label + ": expected an object, found " + std::string(entry.type_name()));
        continue;
      }
      ExpandObject(entry, label, top, scene, errors);
    }
    return std::move(list);
  }
  for (json& entry : list) {
    if (entry.is_object() && entry.contains("include")) {
      const bool withOk = !entry.contains("with") || entry["with"].is_object();
      if (!entry["include"].is_string() || entry.size() != (entry.contains("with") ? 2u : 1u) || !withOk) {
        errors.push_back(
            label +
            ": an include is {\"include\": \"PrefabName\"}, with at most \"with\": {NAME: value, ...}");
        continue;
      }
      const json noValues = json::object();
      const json& with = entry.contains("with") ? entry["with"] : noValues;
      for (json& o : Include(entry["include"].get<std::string>(), with, label, scene, errors))
        out.push_back(std::move(o));
      continue;
    }
    if (!entry.is_object()) {
      errors.push_back(label + ": expected an object, found " + std::string(entry.type_name()));
      continue;
    }
    // Objects that sit among included ones keep their own file.
    ExpandObject(entry, label, true, scene, errors);
    out.push_back(std::move(entry));
  }
  return out;
}

void SceneReader::ExpandObject(json& object, const std::string& label, bool top, ExpandedScene& scene,
                               std::vector<std::string>& errors) {
  if (++objects_ == kMaxObjects + 1) {
    errors.push_back(label + ": the scene has more than " + std::to_string(kMaxObjects) + " objects");
  }
  if (objects_ > kMaxObjects) return;
  if (top && !object.contains("$file")) object["$file"] = label;
  auto children = object.find("children");
  if (children != object.end()) *children = ExpandList(std::move(*children), label, false, scene, errors);
}

namespace {

// The text a value takes inside a longer string: strings as they are, anything else as JSON.
std::string AsText(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Puts the include's values in place of their marks everywhere in the prefab's values (not its keys):
// a string that is exactly "$NAME" becomes the value itself (a number stays a number); "${NAME}", or
// "$NAME" inside a longer string, becomes the value's text. Notes which names were used.
// A string grown past kMaxText by values that hold marks themselves (each include level could double it)
// stops growing and is reported.
void Substitute(json& node, const json& with, std::vector<bool>& used, bool& tooLong) {
  if (node.is_object() || node.is_array()) {
    for (json& child : node) Substitute(child, with, used, tooLong);
    return;
  }
  if (!node.is_string()) return;
  std::string text = node.get<std::string>();
  if (text.find('$') == std::string::npos) return;
  std::size_t i = 0;
  for (const auto& [name, value] : with.items()) {
    if (text == "$" + name) {
      node = value;
      used[i] = true;
      return;
    }
    for (const std::string& mark : {"${" + name + "}", "$" + name}) {
      for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        const std::string replacement = AsText(value);
        if (text.size() + replacement.size() > kMaxText) {
          tooLong = true;
          return;
        }
        text.replace(at, mark.size(), replacement);
        at += replacement.size();
        used[i] = true;
      }
    }
    ++i;
  }
  node = text;
}

}  // namespace

json SceneReader::Include(const std::string& prefab, const json& with, const std::string& label,
                          ExpandedScene& scene, std::vector<std::string>& errors) {
  if (const std::string problem = ContentPathProblem(prefab); !problem.empty()) {
    errors.push_back(label + ": include '" + ShortQuote(prefab) + "': " + problem);
    return json::array();
  }
  if (std::find(includeStack_.begin(), includeStack_.end(), prefab) != includeStack_.end()) {
    errors.push_back(label + ": include of '" + prefab + "' goes round in a circle");
    return json::array();
  }
  if (++includes_ > kMaxIncludes) {
    if (includes_ == kMaxIncludes + 1) {
      errors.push_back(label + ": include '" + prefab + "': the scene includes more than " +
                       std::to_string(kMaxIncludes) + " prefabs");
    }
    return json::array();
  }
  const std::filesystem::path rel = std::filesystem::path("prefabs") / (prefab + ".json");
  const std::string prefabLabel = ContentLabel(contentDir_, rel);
  json doc;
  std::string error;
  if (!ReadJsonFile(contentDir_ / rel, prefabLabel, doc, error)) {
    errors.push_back(label + ": include '" + prefab + "': " + error);
    return json::array();
  }
  if (!with.empty()) {
    std::vector<bool> used(with.size(), false);
    bool tooLong = false;
    Substitute(doc, with, used, tooLong);
    if (tooLong || JsonNesting(doc) > kMaxNesting) {
      errors.push_back(label + ": include '" + prefab + "': its values make a string longer than " +
                       std::to_string(kMaxText) + " bytes or nesting deeper than " +
                       std::to_string(kMaxNesting) + " levels");
      return json::array();
    }
    std::size_t i = 0;
    for (const auto& [name, value] : with.items()) {
      if (!used[i++])
        errors.push_back(label + ": include '" + prefab + "': \"$" + name + "\" is used nowhere in it");
    }
  }
  includeStack_.push_back(prefab);
  json objects = ReadPiece(std::move(doc), prefabLabel, scene, errors);
  includeStack_.pop_back();
  return objects;
}

void SceneReader::ApplyPatches(json& patches, json& objects, const std::string& label, ExpandedScene& scene,
                               std::vector<std::string>& errors) {
  if (!patches.is_array()) {
    errors.push_back(label + ": \"patches\" must be an array");
    return;
  }
  for (json& patch : patches) {
    if (!patch.is_object() || !patch.contains("object") || !patch["object"].is_string()) {
      errors.push_back(label + ": a patch needs \"object\": a reference");
      continue;
    }
    const std::string ref = patch["object"].get<std::string>();
    std::string error;
    json* target = FindJsonObject(objects, ref, error);
    if (!target) {
      errors.push_back(label + ": patch: " + error);
      continue;
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
      const std::string& key = it.key();
      json& value = it.value();
      if (key == "object") continue;
      if (key == "components") {
        json& list = (*target)["components"];
        if (!list.is_array()) list = json::array();
        if (!value.is_array()) continue;
        // The patch is used up here: its values move into the scene rather than being copied.
        for (json& c : value) {
          auto same = std::find_if(list.begin(), list.end(), [&](const json& existing) {
            return existing.is_object() && c.is_object() && TypeOf(existing) == TypeOf(c);
          });
          if (same == list.end()) {
            list.push_back(std::move(c));
          } else {
            for (auto& [field, v] : c.items()) (*same)[field] = std::move(v);
          }
        }
      } else if (key == "children") {
        json& list = (*target)["children"];
        if (!list.is_array()) list = json::array();
        for (json& child : ExpandList(std::move(value), label, true, scene, errors))
          list.push_back(std::move(child));
      } else {
        (*target)[key] = std::move(value);
      }
    }
  }
}

}  // namespace engine
