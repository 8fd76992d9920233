/*
 * Walks every object of a scene depth-first, fields before children, and gathers the audio clip
 * names held in field values. The scene's own objects come first, then its templates in name
 * order.
 */
#include "engine/content/scene_clips.h"

#include <set>

namespace engine {
namespace {

struct Gather {
  std::vector<std::string> clips;
  // Only answers whether a name was taken before; clips keeps the order.
  std::set<std::string, std::less<>> seen;

  void Value(const RawValue& raw) {
    if (const auto* clip = std::get_if<AudioClip>(&raw.value)) {
      if (!clip->name.empty() && seen.insert(clip->name).second) clips.push_back(clip->name);
    } else if (const auto* array = std::get_if<RawArray>(&raw.value)) {
      // An element may itself be an array, hence the recursion.
      for (const RawValue& element : *array) Value(element);
    }
  }
  void Object(const ObjectDef& object) {
    for (const ComponentDef& component : object.components) {
      for (const FieldDef& field : component.fields) Value(field.value);
    }
    for (const ObjectDef& child : object.children) Object(child);
  }
};

}  // namespace

std::vector<std::string> ClipsNamedBy(const SceneDef& scene) {
  Gather gather;
  for (const ObjectDef& object : scene.objects) gather.Object(object);
  if (scene.templates) {
    for (const auto& [name, object] : scene.templates->byName) gather.Object(object);
  }
  return gather.clips;
}

}  // namespace engine
