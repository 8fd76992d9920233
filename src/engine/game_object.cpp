/*
 * Keeps an object's place in the hierarchy, its cached world transform and its list of components.
 * An object is linked either from its parent's children or from the world's root list, and
 * SetParent moves it between the two. A changed transform is only marked, and the mark is passed
 * down to the children; Refresh later rebuilds the matrix from the parent's. The World is told of
 * attached components and of changes that may let a Start run.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_internals.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::uint64_t id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

// Follows the path one name at a time, taking the first live child that matches, inactive ones
// included. It never backtracks: with two children "A" of which only the second holds "B", "A/B"
// gives null. An empty path gives null too, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* child : at->children_) {
      if (child->name_ == name && !child->destroyed_) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetActive(bool active) {
  if (active && !active_) EngineInternals::world(engine_).StartsMayRun();
  active_ = active;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  for (const GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a loop
  }
  // Read before the links change, because position() goes through the current parent.
  const Vec3 world = position();
  auto& roots = EngineInternals::world(engine_).mutableRoots();
  if (parent_) {
    parent_->RemoveChild(this);
  } else {
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  if (parent) {
    parent->Adopt(this);
    persistent_ = parent->persistent_;
  } else {
    roots.push_back(this);
  }
  // Only the position is kept; local rotation and scale now act under the new parent.
  if (keepWorldPosition) SetPosition(world);
  EngineInternals::world(engine_).StartsMayRun();  // under an active parent now, perhaps
}

void GameObject::RemoveChild(GameObject* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  child->parent_ = nullptr;
  child->Moved();
}

void GameObject::Adopt(GameObject* child) {
  child->parent_ = this;
  children_.push_back(child);
  child->Moved();
}

int GameObject::siblingIndex() const {
  const std::vector<GameObject*>& siblings =
      parent_ ? parent_->children_ : EngineInternals::world(engine_).roots();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

// The index counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C.
// Negative values clamp to the front, large ones to the end.
void GameObject::SetSiblingIndex(int index) {
  std::vector<GameObject*>& siblings =
      parent_ ? parent_->children_ : EngineInternals::world(engine_).mutableRoots();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

Affine GameObject::localTransform() const {
  return MakeAffine(localPosition_, localEuler_, localScale_);
}

const Affine& GameObject::Refresh() const {
  if (stale_ == Stale::Whole) {
    world_ = parent_ ? parent_->worldTransform().Then(localTransform()) : localTransform();
    rightKnown_ = false;
  } else {
    // The axes still hold; the translation is made by the same sums as Then makes it.
    world_.t = parent_ ? parent_->worldTransform().Apply(localPosition_) : localPosition_;
  }
  stale_ = Stale::None;
  // The inverse depends on the translation as well, so either kind of refresh drops it.
  inverseState_ = Inverse::Unknown;
  return world_;
}

const Affine* GameObject::worldInverse() const {
  // Must come first: a refresh here resets inverseState_, which the next line tests.
  const Affine& world = worldTransform();
  // Flat records that inversion failed, so it isn't tried again until the transform changes.
  if (inverseState_ == Inverse::Unknown)
    inverseState_ = Invert(world, inverse_) ? Inverse::Known : Inverse::Flat;
  return inverseState_ == Inverse::Known ? &inverse_ : nullptr;
}

void GameObject::MarkStale() {
  stale_ = Stale::Whole;
  for (GameObject* child : children_) child->Moved();
}

// Overwrites the mark, so an object already marked Whole must not come here: its axes would stay
// old.
void GameObject::MarkShifted() {
  stale_ = Stale::Place;
  for (GameObject* child : children_) child->Shifted();
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->worldTransform().Apply(localPosition_);
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  // Under a parent whose transform has no inverse, the object stays where it is.
  if (const Affine* inverse = parent_->worldInverse()) SetLocalPosition(inverse->Apply(world));
}

namespace {
Vec3 Normalised(Vec3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector, as from an axis scaled to 0, stays zero instead of dividing by zero.
  return len > 0 ? v * (1.0f / len) : Vec3{};
}
}  // namespace

Vec3 GameObject::right() const {
  // A move leaves the axes as they were: only a turn, a scale or a new parent (here or above) changes
  // them, and those make the whole transform stale.
  if (stale_ == Stale::Whole || !rightKnown_) {
    right_ = Normalised(worldTransform().ApplyVector({1, 0, 0}));
    // Set after the read above, since a whole refresh clears it.
    rightKnown_ = true;
  }
  return right_;
}
Vec3 GameObject::up() const {
  return Normalised(worldTransform().ApplyVector({0, 1, 0}));
}

bool GameObject::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  return InversePoint2D(worldTransform(), screen, local);
}

// Tested in local space, with the rectangle centred on the origin and its edges included: a 100 by
// 40 rectangle takes x from -50 to 50 and y from -20 to 20.
bool GameObject::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenPointToLocalPoint(screen, local)) return false;
  return std::fabs(local.x) <= rectSize_.x * 0.5f && std::fabs(local.y) <= rectSize_.y * 0.5f;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName_ == typeName && !c->destroyed_) return c.get();
  }
  return nullptr;
}

Component& GameObject::AttachComponent(std::shared_ptr<Component> component, std::string typeName,
                                       std::uint32_t callbacks) {
  Component& ref = *component;
  ref.owner_ = this;
  ref.typeName_ = std::move(typeName);
  ref.callbacks_ = callbacks;
  components_.push_back(std::move(component));
  // Comes last, so the World receives a component with its owner, name and callbacks filled in.
  EngineInternals::world(engine_).Attached(ref);
  return ref;
}

std::string GameObject::RegisteredNameOf(const std::type_info& type) const {
  return engine_.registry().NameOf(type);
}

void GameObject::AwakeAdded(Component& component) {
  EngineInternals::world(engine_).Awake(component);
}

}  // namespace engine
