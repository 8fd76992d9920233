/*
 * Lists the pictures and texts a scene can draw, each with the scale and rotation it ends up with.
 * PicturesOf sends the scene's objects and then its templates through Gather, which walks down the
 * tree and passes the combined scale to the children. Whether an object is active or a component
 * enabled is not looked at, so hidden ones are listed too.
 */
#include "engine/content/scene_pictures.h"

#include <typeindex>

#include "engine/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A value of another type leaves `out` alone, so the component's default stays.
template <class T>
void Read(const RawValue& raw, T& out) {
  if (const T* value = std::get_if<T>(&raw.value)) out = *value;
}

// Takes both kinds, because the parser stores an int for an Int field and a float for a Float
// field.
void ReadNumber(const RawValue& raw, float& out) {
  if (const auto* f = std::get_if<float>(&raw.value)) out = *f;
  if (const auto* i = std::get_if<int>(&raw.value)) out = static_cast<float>(*i);
}

struct Gather {
  ScenePictures out;

  void Object(const ObjectDef& object, DrawnScale above) {
    // Scales multiply and rotations add on the way down: a 0.5 under a 2 is drawn at 1, and -90
    // under 90 at 0.
    const DrawnScale scale{above.x * object.scale.x, above.y * object.scale.y, above.rotation + object.rotation.z};
    for (const ComponentDef& component : object.components) {
      if (!component.type) continue;
      if (component.type->type == std::type_index(typeid(Image))) {
        // Unwritten fields keep the component's own defaults.
        const Image defaults;
        PictureUse use{defaults.sprite, object.size, defaults.radius, scale};
        for (const FieldDef& field : component.fields) {
          if (!field.info) continue;
          if (field.info->name == "sprite") Read(field.value, use.sprite);
          if (field.info->name == "radius") ReadNumber(field.value, use.radius);
        }
        if (!use.sprite.empty()) out.pictures.push_back(std::move(use));
      } else if (component.type->type == std::type_index(typeid(Text))) {
        const Text defaults;
        TextUse use{defaults.text, defaults.key.key, object.size, defaults.size, defaults.bold, scale};
        for (const FieldDef& field : component.fields) {
          if (!field.info) continue;
          if (field.info->name == "text") Read(field.value, use.text);
          if (field.info->name == "key") Read(field.value, use.key);
          if (field.info->name == "size") ReadNumber(field.value, use.size);
          if (field.info->name == "bold") Read(field.value, use.bold);
        }
        // Either one is enough to keep it; only a text with neither is left out.
        if (!use.text.empty() || !use.key.empty()) out.texts.push_back(std::move(use));
      }
    }
    for (const ObjectDef& child : object.children) Object(child, scale);
  }
};

}  // namespace

ScenePictures PicturesOf(const SceneDef& scene) {
  Gather gather;
  for (const ObjectDef& object : scene.objects) gather.Object(object, {});
  // A template's copies go where code puts them, mostly under an unscaled parent.
  if (scene.templates) {
    for (const auto& [name, object] : scene.templates->byName) gather.Object(object, {});
  }
  return gather.out;
}

}  // namespace engine
