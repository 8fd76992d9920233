#include "engine/content/scene_builder.h"

#include "engine/component_registry.h"
#include "engine/world.h"

namespace engine {

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneSpec& scene) {
  std::vector<const ObjectSpec*> specs;
  specs.reserve(scene.objects.size());
  for (const ObjectSpec& spec : scene.objects) specs.push_back(&spec);
  Reserve(specs);
  std::vector<GameObject*> roots;
  roots.reserve(scene.objects.size());
  for (const ObjectSpec& spec : scene.objects) roots.push_back(&Make(spec, nullptr, ""));
  FillFields();
  return roots;
}

GameObject& SceneBuilder::BuildCopy(const ObjectSpec& spec, GameObject& parent, Fallback fallback) {
  fallback_ = std::move(fallback);
  Reserve({&spec});
  GameObject& copy = Make(spec, &parent, "");
  FillFields();
  return copy;
}

// Room for every object and component up front: a scene has hundreds of them.
void SceneBuilder::Reserve(const std::vector<const ObjectSpec*>& roots) {
  std::size_t objects = 0, components = 0;
  std::vector<const ObjectSpec*> todo(roots);
  while (!todo.empty()) {
    const ObjectSpec* s = todo.back();
    todo.pop_back();
    ++objects;
    components += s->components.size();
    for (const ObjectSpec& child : s->children) todo.push_back(&child);
  }
  paths_.reserve(paths_.size() + objects);
  names_.reserve(names_.size() + objects);
  pending_.reserve(pending_.size() + components);
  components_.reserve(components_.size() + components);
}

GameObject& SceneBuilder::Make(const ObjectSpec& spec, GameObject* parent, const std::string& parentPath) {
  GameObject& o = parent ? world_.Create(spec.name, parent) : world_.CreateDetached(spec.name);
  o.SetTag(spec.tag);
  o.SetActive(spec.active);
  o.SetLocalPosition(spec.position);
  o.SetLocalScale(spec.scale);
  o.SetLocalEulerAngles(spec.rotation);
  o.SetRectSize(spec.size);
  const std::string path = parentPath.empty() ? spec.name : parentPath + "/" + spec.name;
  paths_.emplace(path, &o);
  names_.try_emplace(spec.name, &o);
  for (const ComponentSpec& c : spec.components) {
    if (!c.type) continue;
    Component& component = o.AttachComponent(c.type->create(), c.type->name, c.type->callbacks);
    component.SetEnabled(c.enabled);
    pending_.push_back({&c, &component, &o});
    components_.push_back(&component);
  }
  for (const ObjectSpec& child : spec.children) Make(child, &o, path);
  return o;
}

void SceneBuilder::FillFields() {
  for (const Pending& p : pending_) {
    for (const FieldSpec& f : p.spec->fields) {
      if (f.info) f.info->set(*p.component, Convert(*f.info, f.value, *p.object));
    }
  }
  pending_.clear();
}

GameObject* SceneBuilder::Resolve(const RefText& ref) const {
  if (ref.text.find('/') != std::string::npos) {
    auto it = paths_.find(ref.text);
    if (it != paths_.end()) return it->second;
  } else {
    auto it = names_.find(ref.text);
    if (it != names_.end()) return it->second;
  }
  return fallback_ ? fallback_(ref.text) : nullptr;
}

FieldValue SceneBuilder::Convert(const FieldInfo& info, const RawValue& raw, GameObject& self) const {
  return std::visit(
      [&](const auto& v) -> FieldValue {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, RefText>) {
          GameObject* target = Resolve(v);
          if (info.kind == FieldKind::Object) return FieldValue{ObjectRef(target)};
          Component* c = target && info.findComponent ? info.findComponent(*target) : nullptr;
          return FieldValue{c ? c->weak_from_this() : std::weak_ptr<Component>()};
        } else if constexpr (std::is_same_v<V, TemplateName>) {
          return FieldValue{Template(v.name, templates_)};
        } else if constexpr (std::is_same_v<V, std::vector<CallSpec>>) {
          std::vector<Binding> calls;
          for (const CallSpec& call : v) {
            GameObject* target = call.target.text.empty() ? &self : Resolve(call.target);
            calls.push_back(Binding{ObjectRef(target), call.type, call.op, call.arg});
          }
          return FieldValue{std::move(calls)};
        } else if constexpr (std::is_same_v<V, RawArray>) {
          FieldArray items;
          for (const RawValue& item : v) items.push_back(Convert(info, item, self));
          return FieldValue{std::move(items)};
        } else {
          return FieldValue{v};
        }
      },
      raw.value);
}

}  // namespace engine
