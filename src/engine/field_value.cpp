/*
 * Turns a field kind into words for a reader, which can differ from the enumerator's spelling:
 * Object gives "scene object" and Color gives "colour". The results are string literals, so
 * callers may keep the pointers without owning them.
 */
#include "engine/field_value.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Object:
      return "scene object";
    case FieldKind::Component:
      return "component";
    case FieldKind::Panel:
      return "panel";
    case FieldKind::Template:
      return "template";
    case FieldKind::Clip:
      return "audio clip";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Vec2:
      return "Vec2";
    case FieldKind::Vec3:
      return "Vec3";
    case FieldKind::Calls:
      return "calls";
    case FieldKind::TextKey:
      return "text key";
  }
  // Reached only by a value that matches no case, such as a stray integer cast to FieldKind.
  return "?";
}

}  // namespace engine
