/*
 * Reads game.json and checks its keys one after another, stopping at the first bad one. Only
 * firstScene is required; an absent optional key leaves what the caller's GameConfig already
 * holds. Values are stored as they pass, so after a failure the config may be partly filled.
 */
#include "engine/content/game_config.h"

#include <nlohmann/json.hpp>

#include "engine/content/scene_reader.h"

namespace engine {

bool ReadGameConfig(const std::filesystem::path& contentDir, GameConfig& out, std::string& error) {
  const std::string label = ContentLabel(contentDir, "game.json");
  nlohmann::json doc;
  if (!ReadJsonFile(contentDir / "game.json", label, doc, error)) return false;
  if (!doc.is_object()) {
    error = label + ": expected a JSON object";
    return false;
  }
  // contains comes first because operator[] on a non-const object would add the missing key as
  // null.
  if (!doc.contains("firstScene") || !doc["firstScene"].is_string()) {
    error = label + ": \"firstScene\" must name a scene";
    return false;
  }
  out.firstScene = doc["firstScene"].get<std::string>();
  if (doc.contains("fixedStep")) {
    // A tiny step would take forever to catch up with one frame; a huge one is no fixed update at all.
    constexpr double kMinStep = 0.001, kMaxStep = 0.5;
    // The type is tested first, since get<double> throws on a string. Both limits are allowed:
    // 0.001 passes, 0.0005 does not.
    if (!doc["fixedStep"].is_number() || !(doc["fixedStep"].get<double>() >= kMinStep) ||
        doc["fixedStep"].get<double>() > kMaxStep) {
      error = label + ": \"fixedStep\" must be a number of seconds from 0.001 to 0.5";
      return false;
    }
    out.fixedStep = doc["fixedStep"].get<double>();
  }
  if (doc.contains("icon")) {
    if (!doc["icon"].is_string() || doc["icon"].get<std::string>().empty()) {
      error = label + ": \"icon\" must name a sprite, such as \"emoji:🐧\"";
      return false;
    }
    out.icon = doc["icon"].get<std::string>();
  }
  if (doc.contains("settings")) {
    if (!doc["settings"].is_object()) {
      error = label + ": \"settings\" must be an object of strings";
      return false;
    }
    // Values are not converted: "3" is accepted, a bare 3 is refused. A key already in the map is
    // overwritten.
    for (const auto& [key, value] : doc["settings"].items()) {
      if (!value.is_string()) {
        error = label + ": setting '" + key + "' must be a string";
        return false;
      }
      out.settings[key] = value.get<std::string>();
    }
  }
  return true;
}

}  // namespace engine
