#pragma once
// The game's entry point behind main(): reads the command line and runs the chosen mode.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct AppDefaults {
  std::filesystem::path contentDir;  // used when --content is not given
  std::filesystem::path scriptsDir;  // the bench's stage scripts when --scripts is not given; may be empty
};

// Returns the process exit status.
int RunApp(const std::vector<std::string>& args, const AppDefaults& defaults, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace app
