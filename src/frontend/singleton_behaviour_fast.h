#pragma once
// The base of a component of which the game keeps exactly one, found by the tag of its object.
// The instance is class-wide (one per T) and held by a safe handle, so a destroyed instance reads as
// none and the next lookup searches the tags again.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace pomrit {

template <class T>
class SingletonBehaviourFast : public engine::Component {
 public:
  // Tags searched, in order, to find the instance.
  static inline const std::vector<std::string> findTags{"GameController"};

  // The one instance, looked up on demand among the active objects bearing one of findTags.
  static T* Instance(engine::Engine& engine) {
    if (T* found = instance.get()) return found;
    for (const std::string& tag : findTags) {
      for (engine::GameObject* object : engine.FindObjectsWithTag(tag)) {
        instance = object->GetComponent<T>();
        if (T* found = instance.get()) return found;
      }
    }
    engine.log().Write(std::string(T::kTypeName) + " is not found");
    return nullptr;
  }

  // Registers this component as the instance, or removes it (only the component) as a duplicate.
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    if (!instance) {
      instance = self;
      return true;
    }
    if (Instance(engine()) == self) return true;
    engine().Destroy(*this);
    return false;
  }

  void Awake() override { CheckInstance(); }

 protected:
  static inline engine::ComponentRef<T> instance;
};

}  // namespace pomrit
