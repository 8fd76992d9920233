#pragma once
// A field value as the content fills it in and as the driver reads it back.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/binding.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {

class Component;

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Object,     // a scene object: ObjectRef
  Component,  // a component of a given type on a scene object: ComponentRef<T>
  Panel,      // a screen layer: ComponentRef<Panel>
  Template,   // engine::Template
  Clip,       // engine::AudioClip
  Color,
  Vec2,
  Vec3,
  Calls,  // std::vector<Binding>, a control's calls
  TextKey,  // engine::TextKey, a key of the text tables (held as its string)
};

const char* FieldKindName(FieldKind kind);

struct FieldValue;
using FieldArray = std::vector<FieldValue>;

struct FieldValue {
  std::variant<std::monostate, int, float, bool, std::string, ObjectRef, std::weak_ptr<Component>, Template,
               AudioClip, Color, Vec2, Vec3, std::vector<Binding>, FieldArray>
      value;
};

}  // namespace engine
