#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle (see docs/engine.md for the frame order):
//   Awake       once, when the component's scene loads (after every field of the scene is filled), or at
//               once when the component is added or its object instantiated at run time;
//   Start       once, before the first frame in which its object is active (the scene-start step);
//   Update      each frame while enabled and its object is active in the hierarchy;
//   FixedUpdate each fixed step (content setting fixedStep, default 0.02 s) under the same condition;
//   OnDestroy   when its destruction takes effect.
// Pointer handlers are called by the input system (docs/engine.md, "Pointer input").
//
// Overrides of these virtuals must be public: the engine reads at compile time which of them a type
// overrides, to call only those (and to know who receives a pointer event).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object_ref.h"
#include "engine/pointer_event.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class GameObject;

// Which virtuals a component type overrides.
enum Callback : std::uint32_t {
  kCbUpdate = 1u << 0,
  kCbFixedUpdate = 1u << 1,
  kCbPointerDown = 1u << 2,
  kCbPointerUp = 1u << 3,
  kCbPointerClick = 1u << 4,
  kCbBeginDrag = 1u << 5,
  kCbDrag = 1u << 6,
  kCbEndDrag = 1u << 7,
  kCbDrop = 1u << 8,
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnDrop(const PointerEventData&) {}

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;
  // The registered type name ("GameManager"), empty for a type that is not registered.
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // True from Destroy (of the component or its object) on.
  bool destroying() const;

  template <class T>
  T* GetComponent() const;

  // Runs the first step at once. The routine belongs to this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  std::uint32_t callbacks() const { return callbacks_; }

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  friend bool ComponentIsGone(const Component& c) { return c.destroyed_; }

  GameObject* owner_ = nullptr;  // the object owns this component
  std::string typeName_;
  std::uint32_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
};

// True once the component's destruction has taken effect.
bool ComponentIsGone(const Component& c);

// The callbacks a component type overrides, read from the types of its member functions.
template <class T>
constexpr std::uint32_t CallbacksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  using Plain = void (Component::*)();
  using Ptr = void (Component::*)(const PointerEventData&);
  std::uint32_t mask = 0;
  if (!std::is_same_v<decltype(&T::Update), Plain>) mask |= kCbUpdate;
  if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= kCbFixedUpdate;
  if (!std::is_same_v<decltype(&T::OnPointerDown), Ptr>) mask |= kCbPointerDown;
  if (!std::is_same_v<decltype(&T::OnPointerUp), Ptr>) mask |= kCbPointerUp;
  if (!std::is_same_v<decltype(&T::OnPointerClick), Ptr>) mask |= kCbPointerClick;
  if (!std::is_same_v<decltype(&T::OnBeginDrag), Ptr>) mask |= kCbBeginDrag;
  if (!std::is_same_v<decltype(&T::OnDrag), Ptr>) mask |= kCbDrag;
  if (!std::is_same_v<decltype(&T::OnEndDrag), Ptr>) mask |= kCbEndDrag;
  if (!std::is_same_v<decltype(&T::OnDrop), Ptr>) mask |= kCbDrop;
  return mask;
}

// A safe handle to a component of type T: none once the component (or its object) is destroyed.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component) {  // NOLINT: none for nullptr
    if (component) {
      ptr_ = std::static_pointer_cast<T>(component->shared_from_this());
      raw_ = component;
    }
  }
  ComponentRef(T& component) : ComponentRef(&component) {}  // NOLINT

  T* get() const {
    // Components are destroyed on the game thread, where their handles are read: a handle that has not
    // expired points at a live component for the rest of the step, with no share of it to take and drop.
    return (raw_ && !ptr_.expired() && !IsGone(*raw_)) ? raw_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const {
    T* component = get();
    if (!component) DereferencedGone("a component");
    return *component;
  }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }
  std::weak_ptr<const void> token() const { return ptr_; }

 private:
  static bool IsGone(const Component& c) { return ComponentIsGone(c); }
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;
};

}  // namespace engine

// Component::GetComponent is defined with GameObject.
#include "engine/game_object.h"  // IWYU pragma: export
