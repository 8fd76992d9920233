// The order of the steps that keep a replaced file whole through a power cut. A kill test cannot see it
// (the page cache outlives the process), so the steps are watched through the file layer's seam.

#include "platform/posix/durable_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "store_fixture.h"

namespace posix {
namespace {

using store_test::FileNames;
using store_test::ReadFile;
using store_test::TempDir;
using store_test::WriteFile;

// Records every step, does it, and fails the one named in `failing`.
class RecordedSteps : public FileSteps {
 public:
  explicit RecordedSteps(const std::filesystem::path& folder, std::string failing = {})
      : folder_(folder), failing_(std::move(failing)) {}

  int Sync(int fd, const std::filesystem::path& path) override {
    return Step("sync " + Name(path), [&] { return FileSteps::Sync(fd, path); });
  }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Step("rename " + Name(from) + " to " + Name(to), [&] { return FileSteps::Rename(from, to); });
  }

  std::vector<std::string> steps;

 private:
  template <class Do>
  int Step(const std::string& step, Do&& work) {
    steps.push_back(step);
    return step.rfind(failing_, 0) == 0 && !failing_.empty() ? EIO : work();
  }
  std::string Name(const std::filesystem::path& path) const {
    if (path == folder_) return "folder";
    const std::string name = path.filename().string();
    return name.find(kTempSuffix) != std::string::npos ? "temp" : name;
  }

  std::filesystem::path folder_;
  std::string failing_;
};

TEST(ReplaceFileDurably, FlushesTheNewBytesBeforeRenamingThemIntoPlaceThenTheFolder) {
  TempDir dir;
  const auto target = dir.path() / "settings.txt";
  WriteFile(target, "old");
  RecordedSteps steps(dir.path());
  EXPECT_EQ(ReplaceFileDurably(target, "new", steps), "");
  EXPECT_EQ(steps.steps,
            (std::vector<std::string>{"sync temp", "rename temp to settings.txt", "sync folder"}));
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(ReplaceFileDurably, AFailedStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char* failing;
    std::vector<std::string> steps;  // a failed flush is never followed by the rename
  };
  const Case cases[] = {
      {"sync temp", {"sync temp"}},
      {"rename", {"sync temp", "rename temp to settings.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    TempDir dir;
    const auto target = dir.path() / "settings.txt";
    WriteFile(target, "old");
    RecordedSteps steps(dir.path(), c.failing);
    const std::string error = ReplaceFileDurably(target, "new", steps);
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
    EXPECT_EQ(steps.steps, c.steps);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"});
  }
}

// Whatever sits where the temporary file goes (a link planted to make the game write elsewhere, a file a
// killed write left behind) is never written through: the new bytes land in a file of the game's own.
TEST(ReplaceFileDurably, NeverWritesThroughWhatSitsInTheTemporaryFilesPlace) {
  struct Case {
    const char* name;
    bool link;
  };
  for (const Case c : {Case{"a link to a file outside the folder", true}, Case{"a leftover file", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TempDir outside;
    const auto target = dir.path() / "settings.txt";
    const auto victim = outside.path() / "victim";
    WriteFile(target, "old");
    WriteFile(victim, "not the game's");
    std::filesystem::path temp = target;
    temp += std::string(kTempSuffix) + std::to_string(::getpid());
    if (c.link) {
      std::filesystem::create_symlink(victim, temp);
    } else {
      WriteFile(temp, "a killed write's bytes");
    }
    EXPECT_EQ(ReplaceFileDurably(target, "new"), "");
    EXPECT_EQ(ReadFile(victim), "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"});
  }
}

}  // namespace
}  // namespace posix
