/*
 * Carries out the driver's requests on a live engine. Resolve turns a selector into an object id,
 * and State, ScreenCentre and Call look that id up again on each use, so an object destroyed in
 * between gives an empty result or an error instead of a stale pointer. Component types, fields
 * and operations are found by name in the registry, which lets scripts reach game components
 * without their headers. Pointer events go to the engine's input and need a later RunFrame to take
 * effect, while Call and SetPref act at once.
 */
#include "app/engine_game.h"

#include "engine/binding.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/services.h"
#include "engine/store/settings_store.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "frontend/back_key.h"
#include "platform/sdl/sdl_front.h"

namespace app {
namespace {

// The pick-up item and the item-bar icon, known by their registered names only.
constexpr const char* kPickUpComponent = "ItemGet";
constexpr const char* kDragComponent = "DragAndDrop";

Vec3 ToVec3(engine::Vec3 v) {
  return {v.x, v.y, v.z};
}

Resolution Found(const engine::GameObject* object) {
  if (!object) return {std::nullopt, "nothing found"};
  return {ObjectId{object->id()}, {}};
}

Resolution Nothing(std::string message) {
  return {std::nullopt, std::move(message)};
}

// The object a field value points at: a scene object, or the object carrying a component.
const engine::GameObject* ObjectOf(const engine::FieldValue& value) {
  if (const auto* ref = std::get_if<engine::ObjectRef>(&value.value)) return ref->get();
  if (const auto* weak = std::get_if<std::weak_ptr<engine::Component>>(&value.value)) {
    const auto component = weak->lock();
    // A successful lock shows only that the memory is still held. The engine may already count the
    // component as destroyed, so that is asked separately.
    if (component && !engine::ComponentIsGone(*component)) return &component->gameObject();
  }
  return nullptr;
}

// Lets ResolveField turn down a field that cannot lead to an object from its declared kind, before
// any component is looked up.
bool IsReference(const engine::FieldInfo& field) {
  return field.kind == engine::FieldKind::Object || field.kind == engine::FieldKind::Component ||
         field.kind == engine::FieldKind::Panel;
}

}  // namespace

double EngineGame::Time() const {
  return engine_.time().time();
}
int EngineGame::Fps() const {
  return engine_.config().fps;
}
// The hook runs after the engine's frame and before control returns to the driver, so what it
// delivers is in place when the driver next reads the transcript. It may be unset.
void EngineGame::RunFrame() {
  engine_.RunFrame();
  if (betweenFrames_) betweenFrames_();
}

std::string EngineGame::ActiveScene() const {
  return engine_.activeSceneName();
}

std::string EngineGame::LoadScene(const std::string& name) {
  // Both checks come before the request, so a goto that fails leaves the current scene as it is.
  if (!engine_.SceneExists(name)) return "no scene named '" + name + "'";
  std::string problems = engine_.CheckScene(name);
  if (!problems.empty()) return "scene '" + name + "' cannot load: " + problems;
  // After any load the game itself asks for in the same frame (a fader ending): a goto always lands.
  engine_.LoadSceneLast(name);
  return {};
}

// Null when no object has the type. With an inactive A followed by active B and C, the result is
// B; with A alone it is A. Whether the component itself is enabled plays no part.
engine::Component* EngineGame::FirstComponent(const std::string& type) const {
  // The first in hierarchy order, preferring objects that are active in the hierarchy.
  engine::Component* active = nullptr;
  engine::Component* any = nullptr;
  engine_.ForEachObject([&](engine::GameObject& o) {
    // The callback cannot stop the walk, so once an active match is known the remaining objects
    // are passed over here.
    if (active) return;
    engine::Component* c = o.FindComponent(type);
    if (!c) return;
    if (!any) any = c;
    if (o.activeInHierarchy()) active = c;
  });
  return active ? active : any;
}

// Takes the first tagged object that also carries `componentType`; null asks for the tag alone. An
// object with the tag but without the component is skipped, not treated as an error.
Resolution EngineGame::ResolveTagged(const Selector& s, const char* componentType) const {
  for (engine::GameObject* o : engine_.FindObjectsWithTag(s.tag)) {
    if (!componentType || o->FindComponent(componentType)) return Found(o);
  }
  const std::string what = componentType ? std::string(" with a ") + componentType + " component" : "";
  return Nothing("selector '" + s.text + "': no active object tagged '" + s.tag + "'" + what);
}

// Checks what the registry can answer first (type, field, kind, index use) and the loaded scenes
// after that, so a misspelt name is reported as such even when no such component is loaded.
Resolution EngineGame::ResolveField(const Selector& s) const {
  const engine::ComponentType* type = engine_.registry().Find(s.type);
  if (!type) return Nothing("selector '" + s.text + "': no component type '" + s.type + "'");
  const engine::FieldInfo* field = type->FindField(s.member);
  if (!field) return Nothing("selector '" + s.text + "': " + s.type + " has no field '" + s.member + "'");
  if (!IsReference(*field)) {
    return Nothing("selector '" + s.text + "': field '" + s.member + "' holds a " +
                   engine::FieldKindName(field->kind) + ", not an object");
  }
  // Catches both mistakes: an array named without an index, and an index on a single value.
  if (field->array != s.index.has_value()) {
    return Nothing("selector '" + s.text + "': field '" + s.member + "' is " +
                   (field->array ? "an array: give an index, [i]" : "not an array"));
  }
  const engine::Component* component = FirstComponent(s.type);
  if (!component) return Nothing("selector '" + s.text + "': no " + s.type + " in the loaded scenes");

  engine::FieldValue value = field->get(*component);
  if (s.index) {
    const auto* items = std::get_if<engine::FieldArray>(&value.value);
    const auto i = static_cast<std::size_t>(*s.index);
    // Valid indexes run from 0 to size - 1, so [3] on three elements is refused. A value that
    // holds no array counts as having 0 elements.
    if (!items || i >= items->size()) {
      return Nothing("selector '" + s.text + "': index " + std::to_string(i) + " is past the end (" +
                     std::to_string(items ? items->size() : 0) + " elements)");
    }
    // Copied out before it replaces the value that holds the array it is read from.
    engine::FieldValue element = (*items)[i];
    value = std::move(element);
  }
  const engine::GameObject* object = ObjectOf(value);
  if (!object)
    return Nothing("selector '" + s.text + "': the field references nothing (or a destroyed object)");
  return Found(object);
}

// Any control whose calls (a Button's onClick, a relay's onDown/onUp, or any other calls field)
// include Type.Operation, with the given argument when one is asked for.
Resolution EngineGame::ResolveButton(const Selector& s) const {
  // The first match in the walk wins. It is written from inside the callback and also serves to
  // pass over all later objects.
  const engine::GameObject* found = nullptr;
  const engine::ComponentRegistry& registry = engine_.registry();
  engine_.ForEachObject([&](engine::GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount() && !found; ++i) {
      const engine::Component& c = o.component(i);
      const engine::ComponentType* type = registry.Find(c.typeName());
      // A type the registry does not know has no field list to search, and a disabled component
      // does not count as a control.
      if (!type || !c.enabled()) continue;
      for (const engine::FieldInfo& field : type->fields) {
        if (field.kind != engine::FieldKind::Calls) continue;
        // Kept in a named local because `calls` points into it while the bindings are read.
        const engine::FieldValue value = field.get(c);
        const auto* calls = std::get_if<std::vector<engine::Binding>>(&value.value);
        if (!calls) continue;
        for (const engine::Binding& b : *calls) {
          // Arguments are compared as text. Without one in the selector, any binding to the
          // operation matches, whatever it passes.
          if (b.type == s.type && b.op == s.member && (!s.arg || engine::ArgText(b.arg) == *s.arg)) {
            found = &o;
            // Leaves the callback, and with it all the loops inside it, at the first match.
            return;
          }
        }
      }
    }
  });
  if (found) return Found(found);
  return Nothing("selector '" + s.text + "': no active control bound to " + s.type + "." + s.member +
                 (s.arg ? "(" + *s.arg + ")" : ""));
}

Resolution EngineGame::Resolve(const Selector& s) {
  switch (s.kind) {
    case Selector::Kind::Path: {
      std::string path;
      // Joins the names with slashes: "Canvas", "Menu" and "Ok" become "Canvas/Menu/Ok", and a
      // single name stays bare.
      for (const auto& name : s.names) path += (path.empty() ? "" : "/") + name;
      const engine::GameObject* o = engine_.Find(path);
      // Inactive objects are tried second, so a script can name a hidden object, yet an active one
      // with the same path is preferred.
      if (!o) o = engine_.FindIncludingInactive(path);
      if (!o)
        return Nothing("selector '" + s.text + "': no object " + (s.IsBareName() ? "named" : "at") + " '" +
                       path + "'");
      return Found(o);
    }
    case Selector::Kind::Tag:
      return ResolveTagged(s, nullptr);
    case Selector::Kind::Item:
      return ResolveTagged(s, kPickUpComponent);
    case Selector::Kind::Icon:
      return ResolveTagged(s, kDragComponent);
    case Selector::Kind::Field:
      return ResolveField(s);
    case Selector::Kind::Button:
      return ResolveButton(s);
  }
  return Nothing("unknown selector");
}

// The object's position() serves as the centre, so the result is empty only when the id no longer
// finds an object.
std::optional<Vec3> EngineGame::ScreenCentre(ObjectId id) {
  const engine::GameObject* o = engine_.FindById(id.value);
  if (!o) return std::nullopt;
  return ToVec3(o->position());
}

std::optional<ObjectState> EngineGame::State(ObjectId id) {
  const engine::GameObject* o = engine_.FindById(id.value);
  if (!o) return std::nullopt;
  ObjectState s;
  // The object's own flag, not its state in the hierarchy; ResolveButton and FirstComponent use
  // the latter.
  s.active = o->activeSelf();
  s.position = ToVec3(o->localPosition());
  s.scale = ToVec3(o->localScale());
  s.rotation = ToVec3(o->localEulerAngles());
  // An image's alpha takes precedence. An object with an image at 0.5 and a text at 1 reports 0.5,
  // and its words are still filled in below; with neither, alpha keeps its default of 1.
  if (const auto* image = o->GetComponent<engine::Image>()) {
    s.alpha = image->color.a;
  } else if (const auto* text = o->GetComponent<engine::Text>()) {
    s.alpha = text->color.a;
  }
  if (const auto* text = o->GetComponent<engine::Text>()) s.text = text->text;
  if (const auto* button = o->GetComponent<engine::Button>()) s.interactable = button->interactable;
  if (const auto* panel = o->GetComponent<engine::Panel>()) s.shown = panel->IsShown();
  return s;
}

void EngineGame::PointerDown(double x, double y) {
  engine_.input().PointerDown({static_cast<float>(x), static_cast<float>(y)});
}
void EngineGame::PointerMove(double x, double y) {
  engine_.input().PointerMove({static_cast<float>(x), static_cast<float>(y)});
}
void EngineGame::PointerUp(double x, double y) {
  engine_.input().PointerUp({static_cast<float>(x), static_cast<float>(y)});
}

double EngineGame::DragThreshold() const {
  return engine_.input().dragThreshold();
}

// Goes from the names to the argument to the target, and each failure returns before the operation
// runs, so an error means that nothing was called.
std::string EngineGame::Call(std::optional<ObjectId> object, const std::string& typeName,
                             const std::string& operation, const std::optional<std::string>& arg) {
  const engine::ComponentType* type = engine_.registry().Find(typeName);
  if (!type) return "no component type '" + typeName + "'";
  const engine::OpInfo* op = type->FindOp(operation);
  if (!op) return typeName + " has no operation '" + operation + "'";

  engine::OpArg value;
  // An operation without an argument leaves `value` at its default. Giving it one is an error, as
  // is leaving out one that is needed, so a script cannot pass a value that would be silently
  // ignored.
  if (op->arg == engine::ArgKind::None) {
    if (arg) return typeName + "." + operation + " takes no argument";
  } else if (!arg) {
    return typeName + "." + operation + " needs an argument (" + engine::ArgKindName(op->arg) + ")";
  } else if (!engine::ParseArg(op->arg, *arg, value)) {
    return typeName + "." + operation + " needs " + engine::ArgKindName(op->arg) + " argument, not '" +
           *arg + "'";
  }

  engine::Component* component = nullptr;
  // A given object must carry the component itself; there is no fallback to another object.
  // Without one, FirstComponent chooses.
  if (object) {
    const engine::GameObject* o = engine_.FindById(object->value);
    if (!o) return "the object is gone";
    component = o->FindComponent(typeName);
    if (!component) return "object '" + o->path() + "' has no " + typeName;
  } else {
    component = FirstComponent(typeName);
    if (!component) return "no " + typeName + " in the loaded scenes";
  }
  // Called directly, between frames. Whether the component is enabled or a button interactable is
  // not looked at here.
  op->call(*component, value);
  return {};
}

void EngineGame::SetPref(const std::string& key, int value) {
  engine_.settings().SetInt(key, value);
}

std::optional<int> EngineGame::Pref(const std::string& key) const {
  const engine::SettingsStore& store = engine_.settings();
  // Asked first so that a key never stored can be told from a stored 0; the driver words its
  // failure message by this.
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetInt(key);
}

void EngineGame::BackKey() {
  pomrit::PressBackKey(engine_);
}

void EngineGame::SetNetwork(bool reachable) {
  // The switch belongs to the headless services; an engine running without them ignores the
  // request.
  if (engine::HeadlessServices* services = engine_.headlessServices()) services->online = reachable;
}

std::string EngineGame::Screenshot(const std::string& file) {
  std::string error;
  // The reason for a failure comes back through `error`, which is passed on to the script's error
  // message.
  if (!sdlfront::RenderScreenshot(engine_, file, &error)) return "screenshot failed: " + error;
  return {};
}

}  // namespace app
