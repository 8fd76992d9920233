#pragma once

#include <filesystem>

namespace posix {

// Where the game keeps what it stores: $XDG_DATA_HOME/pomrit when that is set to an absolute path, else
// ~/.local/share/pomrit. The --data-dir option of the command line replaces it.
std::filesystem::path DefaultDataDir();

}  // namespace posix
