#pragma once
// Makes scene objects from checked definitions: a whole scene (built aside, then committed by the engine) or
// one copy of a template.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/field_value.h"

namespace engine {

class Component;
class GameObject;
class World;

class SceneBuilder {
 public:
  // Looks an object up outside what is being built (the loaded scene, for template copies).
  using Fallback = std::function<GameObject*(const std::string& ref)>;

  SceneBuilder(World& world, std::shared_ptr<const TemplateSet> templates)
      : world_(world), templates_(std::move(templates)) {}

  // The scene's roots, made detached (not yet in the hierarchy), fields filled, no Awake run.
  std::vector<GameObject*> BuildScene(const SceneDef& scene);
  // A copy of the definition under `parent`, fields filled, no Awake run.
  GameObject& BuildCopy(const ObjectDef& def, GameObject& parent, Fallback fallback);

  // Every component made, in hierarchy order (the Awake order).
  const std::vector<Component*>& components() const { return components_; }

 private:
  struct Pending {
    const ComponentDef* def;
    Component* component;
    GameObject* object;
  };
  void Reserve(const std::vector<const ObjectDef*>& roots);
  GameObject& Make(const ObjectDef& def, GameObject* parent, const std::string& parentPath);
  void FillFields();
  GameObject* Resolve(const RefText& ref) const;
  FieldValue Convert(const FieldInfo& info, const RawValue& raw, GameObject& self) const;

  World& world_;
  std::shared_ptr<const TemplateSet> templates_;
  Fallback fallback_;
  std::vector<Pending> pending_;
  std::vector<Component*> components_;
  // Everything made, in hierarchy order: a scene's references name their target's place in it.
  std::vector<GameObject*> made_;
  // A copy's references are looked up by their text: paths and names of what the copy made.
  bool byText_ = true;
  std::unordered_map<std::string, GameObject*> paths_;
  // A bare name resolves to the first object of that name (the check made sure there is one). Keys point
  // into the definitions, which outlive the builder.
  std::unordered_map<std::string_view, GameObject*> names_;
};

}  // namespace engine
