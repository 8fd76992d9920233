#pragma once
// Where the game finds its content when --content does not say: beside the binary as installed, so that
// an installed tree can be moved or unpacked anywhere, else the source folder a developer's build was
// made from.

#include <filesystem>

namespace app {

// `executable` is the running binary; `installed` is where an install puts the content, relative to
// the binary's folder ("../share/pomrit"); `source` is the checkout's content folder (may be empty).
// A folder counts only when it holds the content's game.json. When none does, the installed place is
// returned, so that the error the player sees names where the content should be.
std::filesystem::path FindContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& installed,
                                     const std::filesystem::path& source);

}  // namespace app
