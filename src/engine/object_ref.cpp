/*
 * Builds handles from objects and holds the handle code that needs the full GameObject type, which
 * the header only declares.
 */
#include "engine/object_ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/game_object.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) {
  // An object already destroyed gives an empty handle, just as null does.
  if (object && !object->destroyed()) {
    ptr_ = object->weak_from_this();
    raw_ = object;
  }
}

ObjectRef::ObjectRef(GameObject& object) : ObjectRef(&object) {}

bool ObjectRef::Gone(const GameObject& object) {
  return object.destroyed();
}

void DereferencedGone(const char* what) {
  std::fprintf(stderr, "pomrit: *handle used on %s that is gone (or was never set)\n", what);
  std::abort();
}

void SetActive(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace engine
