#include "app/content_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocation, InstalledBesideTheBinaryThenCopiedThenTheCheckout) {
  const fs::path root = fs::temp_directory_path() / ("pomrit-content-location-" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto content = [&root](const std::string& dir) {
    fs::create_directories(root / dir);
    std::ofstream(root / dir / "game.json") << "{}";
  };
  fs::create_directories(root / "empty");  // a folder with no game.json is not content
  content("usr/share/pomrit");
  content("moved/share/pomrit");
  content("bundle/content");
  content("checkout/content");

  struct Case {
    const char* exe;
    const char* source;
    const char* expected;
  };
  const Case cases[] = {
      // Installed: the installed content wins even when the checkout it was built from is still there.
      {"usr/bin/pomrit", "checkout/content", "usr/share/pomrit"},
      // The same tree moved elsewhere (an unpacked package, another prefix).
      {"moved/bin/pomrit", "", "moved/share/pomrit"},
      {"bundle/pomrit", "checkout/content", "bundle/content"},
      // A developer's build: nothing beside the binary, so the checkout.
      {"build/pomrit", "checkout/content", "checkout/content"},
      {"build/pomrit", "empty", "share/pomrit"},
      // Nothing anywhere: the installed place, so that the error names where content belongs.
      {"nowhere/bin/pomrit", "", "nowhere/share/pomrit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    const fs::path source = *c.source ? root / c.source : fs::path();
    EXPECT_EQ(FindContentDir(root / c.exe, "../share/pomrit", source), (root / c.expected).lexically_normal());
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace app
