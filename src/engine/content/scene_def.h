#pragma once
// A scene as read and checked from content: object descriptions with their components' field values,
// references still written as names (they are resolved when objects are built).

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/binding.h"
#include "engine/math.h"

namespace engine {

struct ComponentType;
struct FieldInfo;

// A reference to a scene object as the content writes it: a root path ("Canvas/Menu") or a bare name.
struct RefText {
  std::string text;
  // Where the check found the target among the scene's objects, in hierarchy order, so that building the
  // scene needs no look-up by name; -1 in templates, whose references are looked up when a copy is made.
  int index = -1;
};

struct TemplateName {
  std::string name;
};

struct CallDef {
  RefText target;  // empty text: the object itself
  std::string type;
  std::string op;
  OpArg arg;
};

struct RawValue;
using RawArray = std::vector<RawValue>;

struct RawValue {
  std::variant<std::monostate, int, float, bool, std::string, RefText, TemplateName, AudioClip, Color, Vec2,
               Vec3, std::vector<CallDef>, RawArray>
      value;
};

struct FieldDef {
  const FieldInfo* info = nullptr;  // owned by the registry
  RawValue value;
};

struct ComponentDef {
  const ComponentType* type = nullptr;  // owned by the registry
  bool enabled = true;
  std::vector<FieldDef> fields;
};

struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;
  Vec2 size{100, 100};
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
};

struct TemplateSet {
  std::map<std::string, ObjectDef, std::less<>> byName;
};

struct SceneDef {
  std::string name;
  std::vector<ObjectDef> objects;
  std::shared_ptr<const TemplateSet> templates;
};

}  // namespace engine
