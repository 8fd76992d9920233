// Kills a process in the middle of its settings writes, over and over, and checks that nothing written
// is ever lost or garbled.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string>

#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "store_fixture.h"

namespace engine {
namespace {

using store_test::Disk;

const std::array<std::string, 4> kKeys = {"CLEAR", "ASOBIKATA", "PENGUIN", "INTER"};

// Write number n (counting from 0 over all rounds) adds one to key n % 4, so after m writes key k holds
// (m + 3 - k) / 4 and the total of all values is m.
int ExpectedValue(long writes, std::size_t key) {
  return static_cast<int>((writes + 3 - static_cast<long>(key)) / 4);
}

long TotalOf(const SettingsStore& store) {
  long total = 0;
  for (const auto& key : kKeys) total += store.GetInt(key);
  return total;
}

// The child: carry on the sequence from what is on disk, and after each SetInt returns tell the parent
// with one byte on the pipe. Never returns.
[[noreturn]] void WriteForever(const std::filesystem::path& folder, int reportFd) {
  SettingsStore store(folder, Disk(), [](const std::string&) { ::_exit(3); });
  for (long n = TotalOf(store);; ++n) {
    const std::size_t key = static_cast<std::size_t>(n % 4);
    store.SetInt(kKeys[key], store.GetInt(kKeys[key]) + 1);
    if (!store.Saved()) ::_exit(4);
    const char done = 1;
    if (::write(reportFd, &done, 1) != 1) ::_exit(5);
  }
}

// Reads until the child's end of the pipe is closed; returns how many bytes came.
long DrainToEnd(int fd) {
  long count = 0;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) count += n;
    if (n == 0 || (n < 0 && errno != EINTR)) return count;
  }
}

// What the file on disk holds for CLEAR, read without opening a store.
int SavedClear(const std::filesystem::path& folder) {
  const ParsedSettings parsed = ParseSettingsText(store_test::ReadFile(folder / "settings.txt"));
  const auto found = parsed.values.find("CLEAR");
  return parsed.error.empty() && found != parsed.values.end() ? found->second : -1;
}

void SleepMicroseconds(long us) {
  timespec pause{us / 1000000, (us % 1000000) * 1000};
  ::nanosleep(&pause, nullptr);
}

TEST(SettingsStoreCrash, KilledWriterNeverLosesOrGarblesAValue) {
  store_test::TempDir dir;
  std::mt19937 random(20261223);
  long confirmed = 0;  // writes the child finished before it died, over all rounds
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      WriteForever(dir.path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);

    // Let a random number of writes finish, then kill at a random instant of the ones that follow.
    const long waitFor = std::uniform_int_distribution<long>(0, 12)(random);
    long seen = 0;
    char buffer[64];
    while (seen < waitFor) {
      const ssize_t n = ::read(pipeFds[0], buffer, 1);
      if (n <= 0) break;
      seen += n;
    }
    SleepMicroseconds(std::uniform_int_distribution<long>(0, 1500)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    seen += DrainToEnd(pipeFds[0]);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself (exit " << WEXITSTATUS(status) << ")";

    store_test::LogLines log;
    SettingsStore store(dir.path(), Disk(), log.Fn());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const long onDisk = TotalOf(store);
    // Every confirmed write is there; at most the one in flight when the kill came is there as well.
    EXPECT_GE(onDisk, confirmed + seen);
    EXPECT_LE(onDisk, confirmed + seen + 1);
    // And the values are exactly those of a whole number of writes: each key old or new, none garbled.
    for (std::size_t k = 0; k < kKeys.size(); ++k)
      EXPECT_EQ(store.GetInt(kKeys[k]), ExpectedValue(onDisk, k));
    if (HasFailure()) return;
    confirmed = onDisk;
  }
  EXPECT_GT(confirmed, 25) << "the writer should have got through many writes";
  EXPECT_EQ(store_test::FileNames(dir.path()), std::vector<std::string>{"settings.txt"});
}

// A second game started on the same folder (a double tap on the icon) must not break the first one's saves:
// its start-up cleaning leaves the temporary file of a write in flight alone.
TEST(SettingsStoreCrash, SecondGameOnTheSameFolderLeavesTheFirstOnesWritesAlone) {
  store_test::TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGPIPE, SIG_IGN);  // the parent closing its end is the signal to stop
    // Writes until the parent closes its end; exits with the number of failed saves (at most 100).
    int failed = 0;
    SettingsStore store(dir.path(), Disk(), [](const std::string&) {});
    const char ready = 1;
    if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(101);
    for (int n = 0;; ++n) {
      store.SetInt("CLEAR", n);
      if (!store.Saved() && failed < 100) ++failed;
      if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(failed);
    }
  }
  ::close(pipeFds[1]);
  char byte = 0;
  ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
  for (int start = 0; start < 300; ++start) {
    SettingsStore second(dir.path(), Disk(), [](const std::string&) {});
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);  // let a write of the first game through now and then
  }
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the first game that failed";
}

// Two games on one folder: the second must not save over the first one's progress, whatever each does, and
// once the first has gone (killed, here) the next game saves again.
TEST(SettingsStoreCrash, OnlyTheFirstOfTwoRunningGamesSaves) {
  store_test::TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::close(pipeFds[0]);
    SettingsStore store(dir.path(), Disk(), [](const std::string&) { ::_exit(3); });
    store.SetInt("CLEAR", 8);
    const char ready = 1;
    if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(5);
    for (;;) ::pause();
  }
  ::close(pipeFds[1]);
  char byte = 0;
  ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);

  {
    store_test::LogLines log;
    SettingsStore second(dir.path(), Disk(), log.Fn());
    EXPECT_EQ(second.GetInt("CLEAR"), 8) << "the second game still plays from the saved progress";
    EXPECT_EQ(second.LastTrouble().trouble, SettingsStore::Trouble::NotSaved) << "and says at once it will not save";
    second.SetInt("CLEAR", 3);
    EXPECT_FALSE(second.Saved());
    EXPECT_EQ(second.GetInt("CLEAR"), 3);
  }
  EXPECT_EQ(SavedClear(dir.path()), 8);

  ::kill(first, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  ::close(pipeFds[0]);
  SettingsStore next(dir.path(), Disk(), [](const std::string& m) { ADD_FAILURE() << m; });
  next.SetInt("CLEAR", 9);
  EXPECT_TRUE(next.Saved());
  EXPECT_EQ(SavedClear(dir.path()), 9);
  EXPECT_EQ(store_test::FileNames(dir.path()), std::vector<std::string>{"settings.txt"});
}

}  // namespace
}  // namespace engine
