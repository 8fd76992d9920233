// The layers below the platform are standard C++ only: whatever a system offers (files kept through a
// power cut, locks, the user's home, the browser) comes in through an interface the platform implements.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(PortableLayers, NoSystemInterfaceOrPlatformTestBelowThePlatform) {
  const std::filesystem::path src = std::filesystem::path(POMRIT_CONTENT_DIR).parent_path() / "src";
  const char* const layers[] = {"engine", "tween", "core", "stages", "frontend", "ads"};
  const char* const forbidden[] = {"<fcntl.h>", "<unistd.h>", "<pwd.h>",    "<signal.h>",    "<sys/",
                                   "<dirent.h>", "<SDL",      "<emscripten", "__EMSCRIPTEN__", "_WIN32"};
  int files = 0;
  for (const char* layer : layers) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / layer)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ++files;
      for (const char* word : forbidden) {
        EXPECT_EQ(text.find(word), std::string::npos) << entry.path() << " uses " << word;
      }
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << src;
}

}  // namespace
