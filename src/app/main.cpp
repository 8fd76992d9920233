#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"

namespace {

// The content folder this build was made from, else "content" beside the binary (an installed copy).
std::filesystem::path DefaultContentDir() {
  std::error_code ec;
#ifdef POMRIT_CONTENT_DIR
  if (std::filesystem::is_directory(POMRIT_CONTENT_DIR, ec)) return POMRIT_CONTENT_DIR;
#endif
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path() / "content";
  return "content";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::AppDefaults defaults;
  defaults.contentDir = DefaultContentDir();
  return app::RunApp(args, defaults, std::cin, std::cout, std::cerr);
}
