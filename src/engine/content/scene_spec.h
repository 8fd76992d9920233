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
};

struct TemplateName {
  std::string name;
};

struct CallSpec {
  RefText target;  // empty text: the object itself
  std::string type;
  std::string op;
  OpArg arg;
};

struct RawValue;
using RawArray = std::vector<RawValue>;

struct RawValue {
  std::variant<std::monostate, int, float, bool, std::string, RefText, TemplateName, AudioClip, Color, Vec2,
               Vec3, std::vector<CallSpec>, RawArray>
      value;
};

struct FieldSpec {
  const FieldInfo* info = nullptr;  // owned by the registry
  RawValue value;
};

struct ComponentSpec {
  const ComponentType* type = nullptr;  // owned by the registry
  bool enabled = true;
  std::vector<FieldSpec> fields;
};

struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;
  Vec2 size{100, 100};
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
};

struct TemplateSet {
  std::map<std::string, ObjectSpec, std::less<>> byName;
};

struct SceneSpec {
  std::string name;
  std::vector<ObjectSpec> objects;
  std::shared_ptr<const TemplateSet> templates;
};

}  // namespace engine
