#pragma once

// Two writers of one settings file (two tabs of the browser over one storage): what one finds stored
// by the other is merged into its own so that progress only grows. The keys that count progress keep
// the larger value; every other key (a choice of the settings panel, a count that starts over) takes
// the newer writer's value, and a key only one side has is kept.

#include <string>
#include <vector>

#include "engine/store/settings_file.h"

namespace engine {

// `newer` is the side whose change is the later one.
SettingsValues MergeSettings(const SettingsValues& older, const SettingsValues& newer,
                             const std::vector<std::string>& growing);

}  // namespace engine
