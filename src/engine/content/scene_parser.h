#pragma once
// Checks an expanded scene against the component registry and the clip catalog and turns it into a
// SceneDef. Every problem is reported, each naming the file, the object and the field.

#include <string>
#include <vector>

#include "engine/content/scene_reader.h"
#include "engine/content/scene_def.h"

namespace engine {

class TextTables;

class ClipCatalog;
class ComponentRegistry;

// Empty `errors` on success.
SceneDef ParseScene(const std::string& name, const ExpandedScene& scene, const ComponentRegistry& registry,
                     const ClipCatalog& clips, std::vector<std::string>& errors,
                     const TextTables* texts = nullptr);  // none: no text key is known

}  // namespace engine
