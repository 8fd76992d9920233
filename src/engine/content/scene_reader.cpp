#include "engine/content/scene_reader.h"

#include <algorithm>
#include <utility>

#include "engine/content/content_path.h"
#include "engine/read_file.h"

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
// What one scene may copy as its includes and values are expanded: our largest scene copies a few
// hundred kilobytes; a sixteenth of this keeps any phone's memory safe.
constexpr std::size_t kMaxExpandedBytes = 16 << 20;

// The deepest nesting of arrays and objects in JSON text, counted without parsing.
int Nesting(std::string_view text) {
  // Only brackets outside strings count: {"a":"[["} gives 1, because the two brackets are text.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it still count as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the depth below zero. The count is then too low, but the
      // parser stops with an error at that same bracket.
      --depth;
    }
  }
  return deepest;
}

// The same for a tree, walked without recursion.
int JsonNesting(const JsonValue& root) {
  // Each pending entry holds a node and the number of containers around it. For {"a":[1]} the
  // object is at 0 and gives 1, the array at 1 gives 2, and the number adds nothing.
  int deepest = 0;
  std::vector<std::pair<const JsonValue*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    // Stops as soon as the limit is passed, so the result is never more than one above it.
    if (deepest > kMaxNesting) return deepest;
    if (node->is_array()) {
      for (const JsonValue& child : *node) pending.emplace_back(&child, depth + 1);
    } else {
      for (const JsonMember* m = node->members_begin(); m != node->members_end(); ++m)
        pending.emplace_back(&m->value, depth + 1);
    }
  }
  return deepest;
}

// The "type" of a component written in a patch or a scene, when it is a string.
std::string_view TypeOf(const JsonValue& component) {
  const JsonValue* type = component.Find("type");
  return type && type->is_string() ? type->str() : std::string_view();
}

}  // namespace

// With the folder "game/content/" and the path "scenes/TitleScene.json" this gives
// "content/scenes/TitleScene.json". The generic form keeps forward slashes in messages on every
// platform.
std::string ContentLabel(const std::filesystem::path& contentDir, const std::filesystem::path& relative) {
  std::filesystem::path dir = contentDir.lexically_normal();
  // A path that ends in a slash has an empty last part, so the folder's name is taken from its
  // parent path.
  if (dir.filename().empty()) dir = dir.parent_path();
  std::string top = dir.filename().string();
  if (top.empty() || top == ".") top = "content";
  return (std::filesystem::path(top) / relative).generic_string();
}

bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, json& out,
                  std::string& error) {
  const ReadOutcome read = ReadWholeFile(file, kMaxFileBytes);
  // The reader's own words go in brackets when it gave some; a file that is merely missing may
  // have none.
  if (!read.exists || !read.error.empty()) {
    error = label + ": cannot be read" + (read.error.empty() ? "" : " (it " + read.error + ")");
    return false;
  }
  if (Nesting(read.contents) > kMaxNesting) {
    error = label + ": nested more than " + std::to_string(kMaxNesting) + " levels deep";
    return false;
  }
  try {
    // If the parser throws, nothing has been assigned and `out` keeps what it held.
    out = json::parse(read.contents);
  } catch (const json::exception& e) {
    // Syntax errors, and numbers beyond what a double holds.
    error = label + ": invalid JSON: " + e.what();
    return false;
  }
  return true;
}

bool ReadJsonTree(const std::filesystem::path& file, const std::string& label, JsonArena& arena,
                  JsonValue& out, std::string& error) {
  ReadOutcome read = ReadWholeFile(file, kMaxFileBytes);
  if (!read.exists || !read.error.empty()) {
    error = label + ": cannot be read" + (read.error.empty() ? "" : " (it " + read.error + ")");
    return false;
  }
  // The arena takes over the text before parsing, so that it lives as long as the tree made from
  // it.
  const std::string_view text = arena.Adopt(std::move(read.contents));
  // The quick parser takes what content is made of; whatever it leaves, the general reader words (or
  // reads: its tree is copied in), after the same check of the nesting as every file gets.
  if (ParseJsonQuickly(text, kMaxNesting, arena, out) == QuickParse::Done) return true;
  // The quick parser was given the limit as an argument. The general one is not, so the text is
  // counted before it runs.
  if (Nesting(text) > kMaxNesting) {
    error = label + ": nested more than " + std::to_string(kMaxNesting) + " levels deep";
    return false;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    error = label + ": invalid JSON: " + e.what();
    return false;
  }
  out = JsonBuilder(arena).FromJson(doc);
  return true;
}

namespace {

// Searches the whole tree, also below an object that matches, and does not stop at the first hit:
// the caller needs the number of matches to tell a unique name from an ambiguous one.
void CollectByName(JsonValue& list, std::string_view name, std::vector<JsonValue*>& out) {
  if (!list.is_array()) return;
  for (JsonValue& o : list) {
    if (!o.is_object()) continue;
    const JsonValue* n = o.Find("name");
    if (n && n->is_string() && n->str() == name) out.push_back(&o);
    if (JsonValue* children = o.Find("children")) CollectByName(*children, name, out);
  }
}

// Looks at one level only. Among siblings of the same name the first one wins, so a path is never
// reported as ambiguous.
JsonValue* ChildNamed(JsonValue& list, std::string_view name) {
  if (!list.is_array()) return nullptr;
  for (JsonValue& o : list) {
    if (!o.is_object()) continue;
    const JsonValue* n = o.Find("name");
    if (n && n->is_string() && n->str() == name) return &o;
  }
  return nullptr;
}

}  // namespace

// A slash anywhere makes the reference a path that starts at the roots. "Canvas/Menu" first finds
// "Canvas" among the roots and leaves "Menu"; the second round searches Canvas's children, leaves
// nothing, and Menu is returned. Without a slash the name is searched at every depth and must
// occur exactly once.
JsonValue* FindJsonObject(JsonValue& roots, const std::string& ref, std::string& error) {
  if (ref.find('/') != std::string::npos) {
    JsonValue* list = &roots;
    JsonValue* at = nullptr;
    // Stands in for the children of an object that has none, so the next step of the path finds
    // nothing and is reported like any other wrong path.
    JsonValue empty = JsonValue::Array();
    std::string_view rest = ref;
    while (!rest.empty()) {
      const std::size_t slash = rest.find('/');
      at = ChildNamed(*list, rest.substr(0, slash));
      if (!at) {
        error = "no object at '" + ref + "'";
        return nullptr;
      }
      JsonValue* children = at->Find("children");
      list = children ? children : &empty;
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
  }
  std::vector<JsonValue*> found;
  CollectByName(roots, ref, found);
  if (found.size() == 1) return found.front();
  error = found.empty() ? "no object named '" + ref + "'"
                        : "'" + ref + "' names " + std::to_string(found.size()) + " objects; use a path";
  return nullptr;
}

bool SceneReader::Read(const std::string& sceneName, ExpandedScene& out, std::vector<std::string>& errors) {
  const std::filesystem::path rel = std::filesystem::path("scenes") / (sceneName + ".json");
  const std::string label = ContentLabel(contentDir_, rel);
  JsonValue doc;
  std::string error;
  if (!ReadJsonTree(contentDir_ / rel, label, out.arena, doc, error)) {
    errors.push_back(error);
    return false;
  }
  const std::size_t before = errors.size();
  prefabs_.clear();
  includeStack_.clear();
  includes_ = 0;
  objects_ = 0;
  budget_.left = kMaxExpandedBytes;
  overBudget_ = false;
  out.objects = ReadPiece(doc, out.arena.Keep(label), out, errors);
  return errors.size() == before;
}

// Handles the body of a scene and of a prefab alike. The expanded objects are returned for the
// caller to place, while templates go straight into the scene, also those that a prefab brings.
JsonValue SceneReader::ReadPiece(JsonValue& doc, std::string_view label, ExpandedScene& scene,
                                 std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(std::string(label) + ": expected a JSON object with \"objects\"");
    return JsonValue::Array();
  }
  // An unknown key is an error, but the known ones are still read so that their problems show up
  // in the same run.
  for (const JsonMember* m = doc.members_begin(); m != doc.members_end(); ++m) {
    if (m->key != "objects" && m->key != "templates" && m->key != "patches") {
      errors.push_back(std::string(label) + ": unknown key '" + std::string(m->key) + "'");
    }
  }
  JsonValue* list = doc.Find("objects");
  JsonValue objects = list ? ExpandList(*list, label, true, scene, errors) : JsonValue::Array();
  if (JsonValue* templates = doc.Find("templates")) {
    if (!templates->is_array()) {
      errors.push_back(std::string(label) + ": \"templates\" must be an array");
      *templates = JsonValue::Array();
    }
    JsonBuilder build(scene.arena);
    for (JsonValue& t : *templates) {
      // A template cannot itself be an include, since an include may stand for several objects.
      // Its children may hold includes; ExpandObject expands them.
      if (!t.is_object() || t.contains("include")) {
        errors.push_back(std::string(label) + ": a template must be one object");
        continue;
      }
      ExpandObject(t, label, true, scene, errors);
      build.Push(scene.templates, t);
    }
  }
  // Patches come last because they refer to objects that includes have brought in. They see the
  // objects of this piece only: a prefab's patches cannot reach the scene around it, and templates
  // are out of their reach.
  if (JsonValue* patches = doc.Find("patches")) ApplyPatches(*patches, objects, label, scene, errors);
  return objects;
}

// Returns the list to use in place of the one given. The caller must store the result, because
// with an include in it a new list is built.
JsonValue SceneReader::ExpandList(JsonValue& list, std::string_view label, bool top, ExpandedScene& scene,
                                  std::vector<std::string>& errors) {
  JsonValue out = JsonValue::Array();
  if (!list.is_array()) {
    errors.push_back(std::string(label) + ": expected an array of objects");
    return out;
  }
  bool hasInclude = false;
  // One include is enough to need a new list, since it can yield no objects, one or many.
  for (const JsonValue& entry : list) hasInclude = hasInclude || (entry.is_object() && entry.contains("include"));
  if (!hasInclude) {
    // The usual case: nothing to splice, the list stays where it is.
    for (JsonValue& entry : list) {
      if (!entry.is_object()) {
        errors.push_back(std::string(label) + ": expected an object, found " + entry.type_name());
        continue;
      }
      ExpandObject(entry, label, top, scene, errors);
    }
    return list;
  }
  JsonBuilder build(scene.arena);
  for (JsonValue& entry : list) {
    const JsonValue* include = entry.Find("include");
    if (include) {
      const JsonValue* with = entry.Find("with");
      const bool withOk = !with || with->is_object();
      // The size check refuses extra keys: {"include": "Button", "name": "Ok"} has two members but
      // no "with", so it is an error rather than a name quietly dropped.
      if (!include->is_string() || entry.size() != (with ? 2u : 1u) || !withOk) {
        errors.push_back(
            std::string(label) +
            ": an include is {\"include\": \"PrefabName\"}, with at most \"with\": {NAME: value, ...}");
        continue;
      }
      const JsonValue noValues = JsonValue::Object();
      // These objects have been expanded, counted and marked with the prefab's file inside
      // Include, so they are pushed as they are.
      JsonValue objects = Include(std::string(include->str()), with ? *with : noValues, label, scene, errors);
      for (const JsonValue& o : objects) build.Push(out, o);
      continue;
    }
    if (!entry.is_object()) {
      errors.push_back(std::string(label) + ": expected an object, found " + entry.type_name());
      continue;
    }
    // Objects that sit among included ones keep their own file.
    ExpandObject(entry, label, true, scene, errors);
    build.Push(out, entry);
  }
  return out;
}

void SceneReader::ExpandObject(JsonValue& object, std::string_view label, bool top, ExpandedScene& scene,
                               std::vector<std::string>& errors) {
  if (++objects_ == kMaxObjects + 1) {
    errors.push_back(std::string(label) + ": the scene has more than " + std::to_string(kMaxObjects) +
                     " objects");
  }
  if (objects_ > kMaxObjects) return;
  if (top && !object.contains("$file"))
    JsonBuilder(scene.arena).Slot(object, "$file") = JsonValue::String(label);
  if (JsonValue* children = object.Find("children"))
    *children = ExpandList(*children, label, false, scene, errors);
}

namespace {

// What JsonBuilder::DeepCopy allocates for a copy of the value (strings are shared, not copied).
std::size_t CopyBytes(const JsonValue& value) {
  std::size_t bytes = 0;
  if (value.is_array()) {
    bytes += value.size() * sizeof(JsonValue);
    for (const JsonValue& item : value) bytes += CopyBytes(item);
  } else if (value.is_object()) {
    bytes += value.size() * sizeof(JsonMember);
    for (const JsonMember* m = value.members_begin(); m != value.members_end(); ++m)
      bytes += CopyBytes(m->value);
  }
  return bytes;
}

// The text a value takes inside a longer string: strings as they are, anything else as JSON.
std::string AsText(const JsonValue& value) {
  // The number 3 gives 3 and true gives true; a string goes in without quotes.
  return value.is_string() ? std::string(value.str()) : ToJson(value).dump();
}

// Puts the include's values in place of their marks everywhere in the prefab's values (not its keys):
// a string that is exactly "$NAME" becomes the value itself (a number stays a number); "${NAME}", or
// "$NAME" inside a longer string, becomes the value's text. Notes which names were used.
// A string grown past kMaxText by values that hold marks themselves (each include level could double it)
// stops growing and is reported; so does a prefab whose copies of values spend the scene's budget.
struct Substitution {
  const JsonValue& with;
  std::vector<std::size_t> valueBytes;  // CopyBytes of each value, counted once
  std::vector<bool> used;
  bool tooLong = false;
  bool overBudget = false;
};

void Substitute(JsonValue& node, Substitution& sub, SceneReader::Budget& budget, JsonBuilder& build) {
  const JsonValue& with = sub.with;
  std::vector<bool>& used = sub.used;
  bool& tooLong = sub.tooLong;
  if (sub.tooLong || sub.overBudget) return;
  if (node.is_array()) {
    for (JsonValue& child : node) Substitute(child, sub, budget, build);
    return;
  }
  if (node.is_object()) {
    for (JsonMember* m = node.members_begin(); m != node.members_end(); ++m)
      Substitute(m->value, sub, budget, build);
    return;
  }
  if (!node.is_string() || node.str().find('$') == std::string_view::npos) return;
  std::string text(node.str());
  std::size_t i = 0;
  for (const JsonMember* m = with.members_begin(); m != with.members_end(); ++m) {
    const std::string name(m->key);
    const JsonValue& value = m->value;
    if (text == "$" + name) {
      if (!budget.Spend(sub.valueBytes[i])) {
        sub.overBudget = true;
        return;
      }
      // A copy of its own: a patch may yet change it here and not where the value is used again.
      node = build.DeepCopy(value);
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
  if (!budget.Spend(text.size())) {
    sub.overBudget = true;
    return;
  }
  node = build.StringCopy(text);
}

}  // namespace

JsonValue SceneReader::Include(const std::string& prefab, const JsonValue& with, std::string_view label,
                               ExpandedScene& scene, std::vector<std::string>& errors) {
  const std::string labelText(label);
  if (const std::string problem = ContentPathProblem(prefab); !problem.empty()) {
    errors.push_back(labelText + ": include '" + ShortQuote(prefab) + "': " + problem);
    return JsonValue::Array();
  }
  if (std::find(includeStack_.begin(), includeStack_.end(), prefab) != includeStack_.end()) {
    errors.push_back(labelText + ": include of '" + prefab + "' goes round in a circle");
    return JsonValue::Array();
  }
  if (++includes_ > kMaxIncludes) {
    if (includes_ == kMaxIncludes + 1) {
      errors.push_back(labelText + ": include '" + prefab + "': the scene includes more than " +
                       std::to_string(kMaxIncludes) + " prefabs");
    }
    return JsonValue::Array();
  }
  const std::filesystem::path rel = std::filesystem::path("prefabs") / (prefab + ".json");
  const std::string prefabLabel = ContentLabel(contentDir_, rel);
  auto file = prefabs_.find(prefab);
  if (file == prefabs_.end()) {
    PrefabFile read;
    read.ok = ReadJsonTree(contentDir_ / rel, prefabLabel, scene.arena, read.tree, read.error);
    if (read.ok) read.bytes = CopyBytes(read.tree);
    file = prefabs_.emplace(prefab, std::move(read)).first;
  }
  if (!file->second.ok) {
    errors.push_back(labelText + ": include '" + prefab + "': " + file->second.error);
    return JsonValue::Array();
  }
  if (!budget_.Spend(file->second.bytes)) {
    OverBudget(label, prefab, errors);
    return JsonValue::Array();
  }
  JsonBuilder build(scene.arena);
  // Values and patches change the copy, never what the next include of the prefab starts from.
  JsonValue doc = build.DeepCopy(file->second.tree);
  if (!with.empty()) {
    Substitution sub{with, {}, std::vector<bool>(with.size(), false)};
    for (const JsonMember* m = with.members_begin(); m != with.members_end(); ++m)
      sub.valueBytes.push_back(CopyBytes(m->value));
    Substitute(doc, sub, budget_, build);
    const std::vector<bool>& used = sub.used;
    if (sub.overBudget) {
      OverBudget(label, prefab, errors);
      return JsonValue::Array();
    }
    if (sub.tooLong || JsonNesting(doc) > kMaxNesting) {
      errors.push_back(labelText + ": include '" + prefab + "': its values make a string longer than " +
                       std::to_string(kMaxText) + " bytes or nesting deeper than " +
                       std::to_string(kMaxNesting) + " levels");
      return JsonValue::Array();
    }
    std::size_t i = 0;
    for (const JsonMember* m = with.members_begin(); m != with.members_end(); ++m) {
      if (!used[i++])
        errors.push_back(labelText + ": include '" + prefab + "': \"$" + std::string(m->key) +
                         "\" is used nowhere in it");
    }
  }
  includeStack_.push_back(prefab);
  JsonValue objects = ReadPiece(doc, scene.arena.Keep(prefabLabel), scene, errors);
  includeStack_.pop_back();
  return objects;
}

void SceneReader::OverBudget(std::string_view label, const std::string& prefab,
                              std::vector<std::string>& errors) {
  if (std::exchange(overBudget_, true)) return;
  errors.push_back(std::string(label) + ": include '" + prefab + "': the scene's includes and their values " +
                   "grow past " + std::to_string(kMaxExpandedBytes >> 20) + " MB as they are copied");
}

void SceneReader::ApplyPatches(JsonValue& patches, JsonValue& objects, std::string_view label,
                               ExpandedScene& scene, std::vector<std::string>& errors) {
  if (!patches.is_array()) {
    errors.push_back(std::string(label) + ": \"patches\" must be an array");
    return;
  }
  JsonBuilder build(scene.arena);
  // What a patch sets came from this file, not the prefab's: its errors must send the reader here.
  const auto markPatched = [&](JsonValue& holder, std::string_view key) {
    JsonValue& from = build.Slot(holder, "$patched");
    if (!from.is_object()) from = JsonValue::Object();
    build.Slot(from, key) = JsonValue::String(label);
  };
  for (JsonValue& patch : patches) {
    const JsonValue* object = patch.Find("object");
    if (!object || !object->is_string()) {
      errors.push_back(std::string(label) + ": a patch needs \"object\": a reference");
      continue;
    }
    const std::string ref(object->str());
    std::string error;
    JsonValue* target = FindJsonObject(objects, ref, error);
    if (!target) {
      errors.push_back(std::string(label) + ": patch: " + error);
      continue;
    }
    for (JsonMember* m = patch.members_begin(); m != patch.members_end(); ++m) {
      const std::string_view key = m->key;
      JsonValue& value = m->value;
      if (key == "object") continue;
      if (key == "components") {
        JsonValue& list = build.Slot(*target, "components");
        if (!list.is_array()) list = JsonValue::Array();
        if (!value.is_array()) continue;
        // The patch is used up here: its values go into the scene rather than being copied.
        for (JsonValue& c : value) {
          JsonValue* same = std::find_if(list.begin(), list.end(), [&](const JsonValue& existing) {
            return existing.is_object() && c.is_object() && TypeOf(existing) == TypeOf(c);
          });
          if (same == list.end()) {
            if (c.is_object()) build.Slot(c, "$file") = JsonValue::String(label);
            build.Push(list, c);
          } else {
            for (const JsonMember* f = c.members_begin(); f != c.members_end(); ++f) {
              build.Slot(*same, f->key) = f->value;
              if (f->key != "type") markPatched(*same, f->key);
            }
          }
        }
      } else if (key == "children") {
        JsonValue& list = build.Slot(*target, "children");
        if (!list.is_array()) list = JsonValue::Array();
        const JsonValue added = ExpandList(value, label, true, scene, errors);
        for (const JsonValue& child : added) build.Push(list, child);
      } else {
        build.Slot(*target, key) = value;
        markPatched(*target, key);
      }
    }
  }
}

}  // namespace engine
