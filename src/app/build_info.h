#pragma once
// What this binary is: the game's version (set once, in CMakeLists.txt) and the commit it was built
// from. The definitions are written at build time (cmake/build_info.cmake).

#include <string_view>

namespace app {

std::string_view GameVersion();
// The commit's short hash, "-dirty" after it when the checkout had changes; empty when the source was
// not a git checkout (a tarball, say).
std::string_view BuildCommit();

}  // namespace app
