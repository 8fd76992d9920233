#pragma once
// What a pointer handler is told. Positions are canvas units (origin at the centre, y up).

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

struct PointerEventData {
  Vec2 position;           // where the pointer is now
  Vec2 delta;              // movement since the previous pointer event
  Vec2 pressPosition;      // where the pointer went down
  ObjectRef pointerPress;  // the object that took the press (a down or click receiver)
  ObjectRef pointerDrag;   // the object being dragged, if any
  ObjectRef pointerEnter;  // the topmost hit under the pointer now
  bool dragging = false;
};

}  // namespace engine
