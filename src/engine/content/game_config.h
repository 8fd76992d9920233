#pragma once
// content/game.json: the first scene, the fixed step and the game's string settings.

#include <filesystem>
#include <map>
#include <string>

namespace engine {

struct GameConfig {
  std::string firstScene;
  double fixedStep = 0.02;
  // The sprite the desktop's icon is drawn from, as an Image names its sprite ("emoji:🐧"); may be empty.
  std::string icon;
  std::map<std::string, std::string, std::less<>> settings;
};

// False with the reason in `error` (naming the file and the key).
bool ReadGameConfig(const std::filesystem::path& contentDir, GameConfig& out, std::string& error);

}  // namespace engine
