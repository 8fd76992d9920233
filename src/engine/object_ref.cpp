#include "engine/object_ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/game_object.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) {
  if (object && !object->destroyed()) ptr_ = object->weak_from_this();
}

ObjectRef::ObjectRef(GameObject& object) : ObjectRef(&object) {}

GameObject* ObjectRef::get() const {
  GameObject* o = ptr_.lock().get();
  return (o && !o->destroyed()) ? o : nullptr;
}

void DereferencedGone(const char* what) {
  std::fprintf(stderr, "pomrit: *handle used on %s that is gone (or was never set)\n", what);
  std::abort();
}

void SetActive(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace engine
