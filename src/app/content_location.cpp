#include "app/content_location.h"

#include <system_error>

namespace app {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_regular_file(dir / "game.json", ec);
}

}  // namespace

std::filesystem::path FindContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& installed,
                                     const std::filesystem::path& source) {
  const std::filesystem::path beside = executable.parent_path();
  const std::filesystem::path candidates[] = {
      (beside / installed).lexically_normal(),
      // A binary copied next to a content folder, as the browser build and hand-made bundles lay it out.
      beside / "content",
      source,
  };
  for (const auto& dir : candidates) {
    if (HoldsContent(dir)) return dir;
  }
  return candidates[0];
}

}  // namespace app
