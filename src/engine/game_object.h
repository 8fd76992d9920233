#pragma once
// A scene object: name, tag, activation, place in the hierarchy, transform, screen rectangle and the
// components attached to it. Objects are made and destroyed through the Engine; hold them by ObjectRef
// across frames.
//
// The rectangle is `rectSize` (w, h) centred on the object's position (pivot at the centre); the
// anchored position is the local position's x and y.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/transform_math.h"

namespace engine {

class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Made by the engine's world only (Engine::CreateObject, Instantiate, scene loads).
  GameObject(Engine& engine, std::uint64_t id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  std::uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  bool activeInHierarchy() const;

  // --- hierarchy
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // A direct child by name, or a path of names ("Window/Close"); null when absent.
  GameObject* Find(std::string_view path) const;
  // Keeps the local transform unless keepWorldPosition (then the world position is kept).
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Path of names from the root ("Canvas/Menu/Close").
  std::string path() const;

  // --- transform (local values are relative to the parent)
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Shifted();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    Moved();
  }
  Affine localTransform() const;
  const Affine& worldTransform() const { return stale_ == Stale::None ? world_ : Refresh(); }
  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Vec3 right() const;  // world x axis of the object, unit length
  Vec3 up() const;

  // --- screen rectangle
  Vec2 rectSize() const { return rectSize_; }
  void SetRectSize(Vec2 size) { rectSize_ = size; }
  Vec2 anchoredPosition() const { return {localPosition_.x, localPosition_.y}; }
  void SetAnchoredPosition(Vec2 p) {
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    Shifted();
  }
  // Converts a canvas point to a point of this rectangle (relative to its centre). False when the
  // rectangle is flat (scale 0), leaving `local` untouched.
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // --- components
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // Attaches a new T and runs its Awake at once.
  template <class T>
  T& AddComponent();
  // By registered type name; null when absent.
  Component* FindComponent(std::string_view typeName) const;
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t i) const { return *components_[i]; }

  // --- scene membership
  const std::string& scene() const { return scene_; }
  bool persistent() const { return persistent_; }
  // True from Destroy on (the object still works until the end of the frame).
  bool destroying() const { return destroying_; }
  // True once the destruction has taken effect (handles read as none from then on).
  bool destroyed() const { return destroyed_; }

  // Engine-internal: attaches without running Awake (scene loads fill fields first).
  Component& AttachComponent(std::shared_ptr<Component> component, std::string typeName,
                             std::uint32_t callbacks);

 private:
  friend class World;
  void RemoveChild(GameObject* child);
  void Adopt(GameObject* child);  // appends
  std::string RegisteredNameOf(const std::type_info& type) const;
  void AwakeAdded(Component& component);
  // How much of the cached world transform is out of date. An object's children are always at least
  // as out of date as it is, so the walks that mark them stop at the first one already marked.
  enum class Stale : std::uint8_t {
    None,
    Place,  // only the translation: this object or one above it moved without turning or scaling
    Whole,
  };
  // The world transform of this object and of everything under it is out of date.
  void Moved() {
    if (stale_ != Stale::Whole) MarkStale();
  }
  // Only the world translations are: a move changes no axis of this object or of those under it.
  void Shifted() {
    if (stale_ == Stale::None) MarkShifted();
  }
  void MarkStale();
  void MarkShifted();
  const Affine& Refresh() const;  // brings the cached world transform up to date
  // The inverse of the world transform, kept with it; null when the transform is flat.
  const Affine* worldInverse() const;

  Engine& engine_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool losingChildren_ = false;        // World: marks a parent once while a removal gathers parents
  GameObject* parent_ = nullptr;       // not owned: the world owns every object
  std::vector<GameObject*> children_;  // not owned
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_;
  Vec2 rectSize_{100, 100};
  // Drawing, hit tests and stage code read world positions many times a frame, mostly of objects that
  // did not move: the world transform is kept until this object or one above it moves. Things that
  // drift move every frame without turning: their axes are kept, and so is the inverse that placing a
  // child at a world position needs of a parent that does not move at all.
  mutable Affine world_;
  mutable Affine inverse_;
  mutable Vec3 right_;  // right(), known while the axes hold
  mutable bool rightKnown_ = false;
  mutable Stale stale_ = Stale::Whole;
  enum class Inverse : std::uint8_t { Unknown, Known, Flat };
  mutable Inverse inverseState_ = Inverse::Unknown;
  std::vector<std::shared_ptr<Component>> components_;
  std::string scene_;
  bool persistent_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
  double destroyAt_ = 1e300;  // game time at which a requested destruction is due
  std::size_t rootSlot_ = 0;  // World: the place of a root in its list of roots
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (GameObject* child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T& GameObject::AddComponent() {
  auto component = std::make_shared<T>();
  T& ref = *component;
  Component& attached = AttachComponent(std::move(component), RegisteredNameOf(typeid(T)), CallbacksOf<T>());
  AwakeAdded(attached);
  return ref;
}

}  // namespace engine
