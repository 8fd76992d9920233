/*
 * Overlays the newer values on a copy of the older ones, then corrects the growing keys.
 */
#include "engine/store/settings_merge.h"

#include <algorithm>

namespace engine {

SettingsValues MergeSettings(const SettingsValues& older, const SettingsValues& newer,
                             const std::vector<std::string>& growing) {
  SettingsValues merged = older;
  for (const auto& [key, value] : newer) merged[key] = value;
  for (const std::string& key : growing) {
    const auto a = older.find(key);
    const auto b = newer.find(key);
    // With CLEAR=8 older and CLEAR=4 newer, a growing CLEAR returns to 8.
    if (a != older.end() && b != newer.end()) merged[key] = std::max(a->second, b->second);
  }
  return merged;
}

}  // namespace engine
