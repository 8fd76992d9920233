# Writes the game's version and the commit it is built from into OUT (a C++ file), run at every build
# so that a new commit shows without configuring again. The file is rewritten only when its text
# changes, so an unchanged commit recompiles nothing.
#   cmake -DOUT=build_info.cpp -DVERSION=1.0.0 -DSOURCE=<checkout> -P build_info.cmake
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE}/.git")
  # --exclude=* leaves only the hash; --dirty marks a build of uncommitted changes.
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" describe --always --dirty --abbrev=12 --exclude=*
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
file(CONFIGURE OUTPUT "${OUT}" CONTENT [[// Written at build time by cmake/build_info.cmake.
#include "app/build_info.h"

namespace app {

std::string_view GameVersion() { return "@VERSION@"; }
std::string_view BuildCommit() { return "@commit@"; }

}  // namespace app
]] @ONLY)
