#pragma once
// The language the player's system prefers, as a text table name of the game.

#include <string>

namespace sdlfront {

// "ja" when the system's first preferred locale is Japanese, "en" for any other (or none).
std::string SystemLanguage();

}  // namespace sdlfront
