#pragma once
// The clips a scene's content names: in its objects' fields and in its templates' (what copies made in
// play will sound). A window makes them ahead, so that a clip's first play does not wait for it.

#include <string>
#include <vector>

#include "engine/content/scene_def.h"

namespace engine {

// Each name once, in the order the scene first names it.
std::vector<std::string> ClipsNamedBy(const SceneDef& scene);

}  // namespace engine
