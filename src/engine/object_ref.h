#pragma once
// A safe handle to a scene object. It reads as none once the object's destruction has taken effect
// (at the end of the frame of Destroy, or after its delay), never as a dangling pointer.

#include <memory>

namespace engine {

class GameObject;

// Stops the game with a message naming what was reached through a handle to something gone: `*ref`
// on such a handle would otherwise read freed or null memory.
[[noreturn]] void DereferencedGone(const char* what);

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object);  // NOLINT: none for nullptr
  ObjectRef(GameObject& object);  // NOLINT

  GameObject* get() const {
    // Objects are destroyed on the game thread, where their handles are read: a handle that has not
    // expired points at a live object for the rest of the step, with no share of it to take and drop.
    return (raw_ && !ptr_.expired() && !Gone(*raw_)) ? raw_ : nullptr;
  }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const {
    GameObject* object = get();
    if (!object) DereferencedGone("an object");
    return *object;
  }
  explicit operator bool() const { return get() != nullptr; }

  // Two handles are equal when they name the same live object, or are both none.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
  friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

  // Expires with the object (for tween::Owner and the like).
  std::weak_ptr<const void> token() const { return ptr_; }

 private:
  static bool Gone(const GameObject& object);  // destroyed
  std::weak_ptr<GameObject> ptr_;
  GameObject* raw_ = nullptr;
};

// Sets the object's own active flag when it still exists; a handle to a destroyed object is left be.
void SetActive(const ObjectRef& object, bool active);

}  // namespace engine
