/*
 * Builds in two passes: Make walks the definitions depth first, creating objects and attaching
 * components, then FillFields converts and sets the field values. The split lets a reference name
 * an object that comes later in the walk, since by then everything exists. Make leaves its work
 * for the second pass in shared lists, which Resolve searches by position for a scene or by text
 * for a copy.
 */
#include "engine/content/scene_builder.h"

#include "engine/component_registry.h"
#include "engine/world.h"

namespace engine {

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneDef& scene) {
  std::vector<const ObjectDef*> defs;
  defs.reserve(scene.objects.size());
  for (const ObjectDef& def : scene.objects) defs.push_back(&def);
  // Set before Reserve and Make, which both read it: in this mode no paths or names are recorded,
  // and references resolve by index alone.
  byText_ = false;
  Reserve(defs);
  std::vector<GameObject*> roots;
  roots.reserve(scene.objects.size());
  for (const ObjectDef& def : scene.objects) roots.push_back(&Make(def, nullptr, ""));
  FillFields();
  return roots;
}

GameObject& SceneBuilder::BuildCopy(const ObjectDef& def, GameObject& parent, Fallback fallback) {
  // Must be in place before FillFields, where Resolve calls it for texts that match nothing in the
  // copy.
  fallback_ = std::move(fallback);
  Reserve({&def});
  GameObject& copy = Make(def, &parent, "");
  FillFields();
  return copy;
}

// Room for every object and component up front: a scene has hundreds of them.
void SceneBuilder::Reserve(const std::vector<const ObjectDef*>& roots) {
  std::size_t objects = 0, components = 0;
  std::vector<const ObjectDef*> todo(roots);
  while (!todo.empty()) {
    const ObjectDef* s = todo.back();
    todo.pop_back();
    ++objects;
    components += s->components.size();
    for (const ObjectDef& child : s->children) todo.push_back(&child);
  }
  // Added to the current size because the lists keep what earlier calls on this builder made.
  made_.reserve(made_.size() + objects);
  if (byText_) {
    paths_.reserve(paths_.size() + objects);
    names_.reserve(names_.size() + objects);
  }
  pending_.reserve(pending_.size() + components);
  components_.reserve(components_.size() + components);
}

GameObject& SceneBuilder::Make(const ObjectDef& def, GameObject* parent, const std::string& parentPath) {
  GameObject& o = parent ? world_.Create(def.name, parent) : world_.CreateDetached(def.name);
  o.SetTag(def.tag);
  o.SetActive(def.active);
  o.SetLocalPosition(def.position);
  o.SetLocalScale(def.scale);
  o.SetLocalEulerAngles(def.rotation);
  o.SetRectSize(def.size);
  // Recorded before the children are made, so parents precede their descendants: root A with child
  // B, then root C, get indexes 0, 1 and 2.
  made_.push_back(&o);
  std::string path;
  if (byText_) {
    path = parentPath.empty() ? def.name : parentPath + "/" + def.name;
    // Both maps keep the first entry on a duplicate. A child Handle of root Door is found as
    // "Door/Handle" or as "Handle".
    paths_.emplace(path, &o);
    names_.try_emplace(def.name, &o);
  }
  for (const ComponentDef& c : def.components) {
    // A definition without a type yields no component, and its fields are never visited.
    if (!c.type) continue;
    Component& component = o.AttachComponent(c.type->create(), c.type->name, c.type->callbacks);
    component.SetEnabled(c.enabled);
    pending_.push_back({&c, &component, &o});
    components_.push_back(&component);
  }
  for (const ObjectDef& child : def.children) Make(child, &o, path);
  return o;
}

void SceneBuilder::FillFields() {
  for (const Pending& p : pending_) {
    for (const FieldDef& f : p.def->fields) {
      if (f.info) f.info->set(*p.component, Convert(*f.info, f.value, *p.object));
    }
  }
  // The entries point into the definitions, so those must live until here; clearing keeps a later
  // build from setting these fields again.
  pending_.clear();
}

GameObject* SceneBuilder::Resolve(const RefText& ref) const {
  if (!byText_) {
    // An index that is negative or past the end gives null, without trying the fallback.
    return ref.index >= 0 && static_cast<std::size_t>(ref.index) < made_.size() ? made_[ref.index] : nullptr;
  }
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
          // A missing target or component ends as an empty weak pointer, not an error.
          Component* c = target && info.findComponent ? info.findComponent(*target) : nullptr;
          return FieldValue{c ? c->weak_from_this() : std::weak_ptr<Component>()};
        } else if constexpr (std::is_same_v<V, TemplateName>) {
          return FieldValue{Template(v.name, templates_)};
        } else if constexpr (std::is_same_v<V, std::vector<CallDef>>) {
          std::vector<Binding> calls;
          for (const CallDef& call : v) {
            // A call with no target text goes to the object that owns the component.
            GameObject* target = call.target.text.empty() ? &self : Resolve(call.target);
            calls.push_back(Binding{ObjectRef(target), call.type, call.op, call.arg});
          }
          return FieldValue{std::move(calls)};
        } else if constexpr (std::is_same_v<V, RawArray>) {
          FieldArray items;
          // Items are converted with the array's own field info, so an array of references
          // resolves each one by the same kind.
          for (const RawValue& item : v) items.push_back(Convert(info, item, self));
          return FieldValue{std::move(items)};
        } else {
          return FieldValue{v};
        }
      },
      raw.value);
}

}  // namespace engine
