/*
 * Runs SettingsStore against real folders on disk and checks three things together: the values it
 * answers, the file it leaves and the messages it logs. A typical test builds a TempDir, puts a
 * file or an obstacle in it, opens a store with a log collector, writes through SetInt and then
 * opens a second store to see what reached the disk. Failures are provoked with the system's own
 * means: file modes, a file size limit, FIFOs, links and forked children. Several of these act on
 * the whole process, so they are confined to scopes that undo them. The last test covers the
 * default data folder.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>

#include "store_fixture.h"

namespace engine {
namespace {

using store_test::Disk;
using store_test::FileNames;
using store_test::LogLines;
using store_test::ReadFile;
using store_test::TempDir;
using store_test::WriteFile;

// A whole file in the store's own form: a header with the format version, one KEY=INTEGER line per
// setting, and an end line that counts the settings, here 2. It is 44 bytes long, which matters to
// the tests that cap file size at 20.
const char kGoodFile[] = "pomrit-settings 1\nASOBIKATA=1\nCLEAR=4\nend 2\n";

TEST(SettingsStore, ValuesSurviveIntoANewStore) {
  TempDir dir;
  // The log collector and the folder are declared before the store so that they outlive it. Fn()
  // captures the collector's address, and a store that goes away still tries to write an unsaved
  // value.
  LogLines log;
  {
    // The store lives in its own block so that it is gone before the second one opens; a store
    // that finds another holding the folder does not save.
    SettingsStore store(dir.path(), Disk(), log.Fn());
    EXPECT_EQ(store.GetInt("CLEAR"), 0);
    EXPECT_EQ(store.GetInt("CLEAR", 7), 7);
    EXPECT_FALSE(store.HasKey("CLEAR"));
    EXPECT_TRUE(FileNames(dir.path()).empty()) << "opening alone writes nothing";

    store.SetInt("CLEAR", 3);
    store.SetInt("CLEAR", 5);
    store.SetInt("ASOBIKATA", 1);
    // The two ends of the int range show that neither the sign nor the last digit is lost on the
    // way through text.
    store.SetInt("INTER", INT_MIN);
    store.SetInt("PENGUIN", INT_MAX);
    EXPECT_EQ(store.GetInt("CLEAR"), 5);
    EXPECT_TRUE(store.HasKey("CLEAR"));
    EXPECT_TRUE(store.Saved());
  }
  // Keys stand in sorted order, not in the order of the calls: CLEAR was set first but follows
  // ASOBIKATA. The end line counts keys rather than writes, so five calls on four keys give 4.
  EXPECT_EQ(ReadFile(dir.path() / "settings.txt"),
            "pomrit-settings 1\nASOBIKATA=1\nCLEAR=5\nINTER=-2147483648\nPENGUIN=2147483647\nend 4\n");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"}) << "no temporary file is left";

  SettingsStore again(dir.path(), Disk(), log.Fn());
  EXPECT_EQ(again.GetInt("CLEAR"), 5);
  EXPECT_EQ(again.GetInt("ASOBIKATA"), 1);
  EXPECT_EQ(again.GetInt("INTER"), INT_MIN);
  // The fallback 9 must lose to the stored value; the next line shows a fallback being used for a
  // key that is not there.
  EXPECT_EQ(again.GetInt("PENGUIN", 9), INT_MAX);
  EXPECT_EQ(again.GetInt("MISSING", -3), -3);
  EXPECT_TRUE(log.lines.empty());
}

TEST(SettingsStore, CreatesAMissingDataFolder) {
  TempDir dir;
  // Three levels are missing, so creating just the last folder would not be enough.
  const auto nested = dir.path() / "a" / "b" / "pomrit";
  {
    SettingsStore store(nested, Disk());
    store.SetInt("CLEAR", 2);
    EXPECT_TRUE(store.Saved());
  }
  EXPECT_EQ(SettingsStore(nested, Disk()).GetInt("CLEAR"), 2);
}

TEST(SettingsStore, ObserverHearsEveryAcceptedWriteAndBadKeysAreRefused) {
  TempDir dir;
  LogLines log;
  SettingsStore store(dir.path(), Disk(), log.Fn());
  std::vector<std::string> heard;
  // The callback reads the key back from inside the write. If the store reported before taking the
  // value in, the entry would carry the extra text and the comparison below would fail.
  store.SetWriteObserver([&](const std::string& key, int value) {
    heard.push_back(key + " " + std::to_string(value) +
                    (store.GetInt(key) == value ? "" : " (not stored yet)"));
  });
  store.SetInt("PENGUIN", 1);
  store.SetInt("PENGUIN", 1);  // unchanged values are still reported: the game did write them
  store.SetInt("INTER", -2);
  EXPECT_EQ(heard, (std::vector<std::string>{"PENGUIN 1", "PENGUIN 1", "INTER -2"}));
  const std::string fileBefore = ReadFile(store.FilePath());

  // One key for each way to break a KEY=INTEGER line or its limits: empty, holding the separator,
  // a space, a line end or tab, a NUL, DEL, bytes outside ASCII, and 65 characters where 64 is the
  // limit. The NUL key needs its explicit length 4, since a plain literal would stop at the NUL
  // and become the valid key NUL.
  const std::string badKeys[] = {
      "", "A=B", "A B", "A\nB", "TAB\t", std::string("NUL\0", 4), "\x7f", "\xc3\xa9", std::string(65, 'K')};
  for (const std::string& key : badKeys) {
    log.lines.clear();
    store.SetInt(key, 9);
    EXPECT_FALSE(store.HasKey(key));
    // Must be an ASSERT, because the lines after it index the first message.
    ASSERT_EQ(log.lines.size(), 1u) << "key '" << key << "'";
    EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
    // This bites for the key with a line end in it: quoted raw, it would split the message in two.
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << "the message stays on one line";
  }
  EXPECT_EQ(heard.size(), 3u) << "refused keys are not reported as writes";
  EXPECT_EQ(ReadFile(store.FilePath()), fileBefore);

  store.SetInt(std::string(64, 'K'), 4);  // the longest key allowed
  // The first store is still open here. A second one may read the folder all the same, which is
  // enough for this check.
  EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt(std::string(64, 'K')), 4);
}

// A settings file saved by an editor with CRLF line ends is the same file: read whole, nothing set aside.
TEST(SettingsStore, CrlfLineEndsReadAsTheSameFile) {
  TempDir dir;
  WriteFile(dir.path() / "settings.txt", "pomrit-settings 1\r\nASOBIKATA=1\r\nCLEAR=4\r\nend 2\r\n");
  LogLines log;
  SettingsStore store(dir.path(), Disk(), log.Fn());
  EXPECT_EQ(store.GetInt("CLEAR"), 4);
  EXPECT_EQ(store.GetInt("ASOBIKATA"), 1);
  // The message after << is evaluated only when the expectation fails, so the index is not used on
  // an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"});
}

// One damaged file and what the store must make of it. An empty `kept` means neither ASOBIKATA nor
// CLEAR may be found, and then the check for an immediate rewrite is skipped.
struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* fault;    // part of the log message
  SettingsValues kept = {};  // what still reads in it: play starts from that
};

TEST(SettingsStore, DamagedFileIsKeptAsideAndWhatStillReadsIsPlayed) {
  const std::string good = kGoodFile;
  // Cutting 4 bytes off the good file leaves "en" of its end line, so both settings still read. A
  // number cut at the end of the file is taken as it stands: CLEAR=1 gives 1. A key given twice is
  // dropped altogether, so with CLEAR=4 and a later CLEAR=20 only ASOBIKATA stays. The garbage has
  // an explicit length of 17 because it contains NULs, and the control byte literal is split
  // because \x would otherwise take the E and A that follow as hex digits.
  const DamagedCase cases[] = {
      {"empty", "", "is empty"},
      {"cut inside a line", good.substr(0, good.size() - 4), "cut short", {{"ASOBIKATA", 1}, {"CLEAR", 4}}},
      {"cut inside a value", "pomrit-settings 1\nASOBIKATA=1\nCLEAR=1", "cut short", {{"ASOBIKATA", 1}, {"CLEAR", 1}}},
      {"cut at a line end", "pomrit-settings 1\nASOBIKATA=1\n", "cut short (no end line)", {{"ASOBIKATA", 1}}},
      {"cut short with CRLF line ends", "pomrit-settings 1\r\nASOBIKATA=1\r\nCLEAR=4\r\n", "cut short",
       {{"ASOBIKATA", 1}, {"CLEAR", 4}}},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n", 17),
       "does not start with 'pomrit-settings 1'"},
      {"newer format", "pomrit-settings 2\nCLEAR=4\nend 1\n", "format version 2, this game reads version 1"},
      {"value not a number", "pomrit-settings 1\nCLEAR=four\nend 1\n",
       "line 2 'CLEAR=four' is not KEY=INTEGER"},
      {"value too large", "pomrit-settings 1\nCLEAR=99999999999\nend 1\n", "is not KEY=INTEGER"},
      {"value with a space", "pomrit-settings 1\nCLEAR= 4\nend 1\n", "is not KEY=INTEGER"},
      {"no equals sign", "pomrit-settings 1\nCLEAR 4\nend 1\n", "is not KEY=INTEGER"},
      {"repeated key", "pomrit-settings 1\nCLEAR=4\nCLEAR=5\nend 2\n", "repeats a key"},
      {"wrong count", "pomrit-settings 1\nCLEAR=4\nend 3\n", "counts 3 settings but it holds 1", {{"CLEAR", 4}}},
      {"text after the end", good + "CLEAR=20\n", "goes on after its end line", {{"ASOBIKATA", 1}}},
      {"control bytes",
       "pomrit-settings 1\nCL\x01"
       "EAR=4\nend 1\n",
       "'CL\\x01EAR=4'"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the set-aside name at .bad-1.
    TempDir dir;
    const auto file = dir.path() / "settings.txt";
    WriteFile(file, c.bytes);
    LogLines log;
    SettingsStore store(dir.path(), Disk(), log.Fn());

    // The fallback -1 occurs in none of the files, so a dropped key cannot pass for a kept one.
    for (const char* key : {"ASOBIKATA", "CLEAR"}) {
      const auto kept = c.kept.find(key);
      EXPECT_EQ(store.HasKey(key), kept != c.kept.end()) << key;
      EXPECT_EQ(store.GetInt(key, -1), kept != c.kept.end() ? kept->second : -1) << key;
    }
    if (!c.kept.empty()) {
      EXPECT_EQ(ReadFile(file), FormatSettingsText(c.kept)) << "what read is saved again at once";
    }
    // Damage, salvage and moving aside are told in a single message, and the checks below look for
    // all its parts in that one line.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& message = log.lines[0];
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    EXPECT_NE(message.find("kept it as " + file.string() + ".bad-1"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(dir.path() / "settings.txt.bad-1"), c.bytes) << "the bad file is kept byte for byte";

    store.SetInt("CLEAR", 1);
    EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 1) << "a fresh file is written after the bad one";
  }
}

TEST(SettingsStore, NoRegularFileIsKeptAside) {
  TempDir dir;
  const auto file = dir.path() / "settings.txt";
  std::filesystem::create_directory(file);  // something that is no file sits in its place
  WriteFile(file / "inside", "x");
  // With .bad-1 taken, the store has to go on to the next free number, 2.
  WriteFile(file.string() + ".bad-1", "an earlier bad file");
  LogLines log;
  {
    SettingsStore store(dir.path(), Disk(), log.Fn());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(file.string() + " is not a regular file"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(".bad-2"), std::string::npos) << "earlier bad files are never replaced";
    store.SetInt("CLEAR", 6);
  }
  EXPECT_EQ(ReadFile(file.string() + ".bad-1"), "an earlier bad file");
  // The folder was moved whole, with what it held, rather than emptied or deleted.
  EXPECT_EQ(ReadFile(file.string() + ".bad-2/inside"), "x");
  EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 6);
}

// A way to make reading fail. `needsFileModes` also marks the case that has a real file to check
// afterwards.
struct UnreadableCase {
  const char* name;
  bool needsFileModes;
  // Puts a good file (CLEAR=12) where the store in the returned folder cannot read it.
  std::function<std::filesystem::path(const std::filesystem::path& dir)> place;
  const char* fault;
};

// A file that is there but cannot be read may hold the player's progress: it is never moved aside or
// replaced, and the player is told.
TEST(SettingsStore, FileThatCannotBeReadIsLeftAloneAndNeverReplaced) {
  const std::string twelve = "pomrit-settings 1\nCLEAR=12\nend 1\n";
  // The second case puts no file down at all: a 300-character name is beyond the 255 bytes that
  // common Linux file systems allow, so the open fails on the name itself, whatever the user's
  // rights.
  const UnreadableCase cases[] = {
      {"no read permission", true,
       [&](const std::filesystem::path& dir) {
         WriteFile(dir / "settings.txt", twelve);
         ::chmod((dir / "settings.txt").c_str(), 0);
         return dir;
       },
       "cannot be opened: Permission denied"},
      {"folder name too long", false,
       [](const std::filesystem::path& dir) { return dir / std::string(300, 'd'); },
       "cannot be opened: File name too long"},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew in each round, so that a process running as root gets its capabilities back
    // between cases.
    store_test::FileModesEnforced modes;
    if (c.needsFileModes && !modes.enforced()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": file modes do not bind this process\n";
      continue;
    }
    TempDir dir;
    const std::filesystem::path folder = c.place(dir.path());
    const auto file = folder / "settings.txt";
    LogLines log;
    {
      // The store must end inside this block, while the file still has mode 0. Its last attempt to
      // save is then part of what the checks on the file cover.
      SettingsStore store(folder, Disk(), log.Fn());
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(file.string() + " " + c.fault + "; it is left as it is"), std::string::npos)
          << log.lines[0];
      EXPECT_EQ(log.lines[0].find("moved aside"), std::string::npos) << log.lines[0];
      EXPECT_EQ(store.LastTrouble().trouble, SettingsStore::Trouble::NotRead);
      EXPECT_EQ(store.GetInt("CLEAR"), 0) << "the game runs on defaults";

      store.SetInt("CLEAR", 1);
      EXPECT_FALSE(store.Saved());
      EXPECT_EQ(store.LastTrouble().trouble, SettingsStore::Trouble::NotSaved);
      // The failed read at the start was the first trouble, the refused save is the second.
      EXPECT_EQ(store.LastTrouble().serial, 2u);
    }
    if (c.needsFileModes) {
      ::chmod(file.c_str(), 0644);
      EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"}) << "nothing set aside";
      EXPECT_EQ(ReadFile(file), twelve) << "not replaced, not even when the store goes away";
      EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 12);
    }
  }
}

// Opening a FIFO for reading waits for a writer; the store must never wait at start.
TEST(SettingsStore, FifoInPlaceOfTheFileDoesNotHangTheStart) {
  TempDir dir;
  const auto file = dir.path() / "settings.txt";
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  // The store is opened in a child process, so a hang costs only the child and the parent sees it
  // in the wait status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(20);  // a guard only: a start that hangs dies of SIGALRM instead of stalling the suite
    LogLines log;
    SettingsStore store(dir.path(), Disk(), log.Fn());
    // Collected in a bool, since a failed EXPECT in the child would not reach the parent's
    // results; the exit status carries the answer. The child leaves through _exit, which skips
    // destructors: its copy of TempDir would otherwise delete the folder the parent still reads,
    // and the save has to have happened within SetInt.
    const bool told =
        log.lines.size() == 1 && log.lines[0].find("is not a regular file") != std::string::npos;
    store.SetInt("CLEAR", 3);
    ::_exit(told && store.Saved() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WTERMSIG means something only for a child killed by a signal, which is the case in which this
  // message is printed.
  ASSERT_TRUE(WIFEXITED(status)) << "the start hung on the FIFO (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the FIFO is reported and set aside, and saving works";
  EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 3);
}

// A process id that is not in use: a child that has come and gone.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The id is free only after the wait above; a child not yet waited for is a zombie and still
  // counts as an existing process.
  return child;
}

TEST(SettingsStore, OnlyTemporaryFilesOfEndedGamesAreRemoved) {
  TempDir dir;
  const std::string dead = "settings.txt.tmp-" + std::to_string(DeadPid());
  // The parent of the test process stands in for a running game, since its id is sure to be in
  // use.
  const std::string live = "settings.txt.tmp-" + std::to_string(::getppid());  // another game, mid-write
  WriteFile(dir.path() / "settings.txt", kGoodFile);
  WriteFile(dir.path() / dead, "pomrit-settings 1\nCLEAR=");  // a write killed halfway
  WriteFile(dir.path() / live, "pomrit-settings 1\nCLEAR=");
  WriteFile(dir.path() / "settings.txt.tmp-x1", "not ours either");
  WriteFile(dir.path() / "notes.txt", "not ours");
  LogLines log;
  SettingsStore store(dir.path(), Disk(), log.Fn());
  EXPECT_EQ(store.GetInt("CLEAR"), 4);
  EXPECT_TRUE(log.lines.empty());
  // In sorted order the live file comes before the x1 one, because digits sort before letters.
  // Only the dead process's file has gone.
  EXPECT_EQ(FileNames(dir.path()),
            (std::vector<std::string>{"notes.txt", "settings.txt", live, "settings.txt.tmp-x1"}));
}

// Makes writes past `bytes` into any regular file fail with EFBIG, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    // Must come before the limit is set: SIGXFSZ kills the process by default, and only when it is
    // ignored does the write return EFBIG. Just the soft limit is lowered, so the destructor may
    // raise it again without special rights.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // A copy would restore the limit a second time, perhaps in the middle of another's scope. With
  // no move either, the optional that holds a guard has to build it in place.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_{};
};

struct FailingWriteCase {
  const char* name;
  bool needsFolderModes;
  // Breaks writing into `folder` (which holds a good settings file); the returned guard undoes it.
  std::function<std::optional<FileSizeLimit>(const std::filesystem::path& folder)> breakWrites;
  const char* fault;
};

TEST(SettingsStore, FailedWriteKeepsTheValueInMemoryAndTheOldFileWhole) {
  // Twenty bytes hold the 18-byte header line and two bytes more, so the new text fails partway
  // through. In a folder of mode 0555 the old file can still be read, but no new file can be made
  // beside it.
  const FailingWriteCase cases[] = {
      {"disk full", false,
       [](const std::filesystem::path&) { return std::optional<FileSizeLimit>(std::in_place, 20); },
       "cannot write"},
      {"read-only folder", true,
       [](const std::filesystem::path& folder) {
         ::chmod(folder.c_str(), 0555);
         // Returns no guard; the folder's mode is given back by the chmod later in the test body.
         return std::optional<FileSizeLimit>();
       },
       "cannot create"},
  };
  for (const FailingWriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    store_test::FileModesEnforced modes;
    if (c.needsFolderModes && !modes.enforced()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": file modes do not bind this process\n";
      continue;
    }
    TempDir dir;
    const auto file = dir.path() / "settings.txt";
    WriteFile(file, kGoodFile);
    LogLines log;
    SettingsStore store(dir.path(), Disk(), log.Fn());
    {
      // The guard covers the one write and nothing else, because the size limit binds the whole
      // process, including test output sent to a file.
      auto guard = c.breakWrites(dir.path());
      store.SetInt("CLEAR", 9);
    }
    EXPECT_EQ(store.GetInt("CLEAR"), 9) << "the game goes on with the new value";
    EXPECT_FALSE(store.Saved()) << "a failed write is never reported as saved";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not save CLEAR=9 to " + file.string()), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
    EXPECT_EQ(ReadFile(file), kGoodFile) << "the old file is untouched";
    // Also shows that no half-written temporary file stays behind.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"});

    ::chmod(dir.path().c_str(), 0755);
    // Flush alone must do it: no new SetInt tells the store that CLEAR is still unsaved.
    EXPECT_TRUE(store.Flush()) << "once writing works again the value is saved";
    EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 9);
  }
}

// Clearing the same stage again after a full disk, or quitting, must not leave "CLEAR" unsaved for good.
TEST(SettingsStore, FailedSaveIsTriedAgainByTheSameValueAndWhenTheStoreGoesAway) {
  // Each retry gets the optional itself rather than the store, so that one of them can destroy it.
  const std::pair<const char*, std::function<void(std::optional<SettingsStore>&)>> retries[] = {
      {"the same value written again",
       [](std::optional<SettingsStore>& store) { store->SetInt("CLEAR", 9); }},
      {"the store going away (the game quits)", [](std::optional<SettingsStore>& store) { store.reset(); }},
  };
  for (const auto& [name, retry] : retries) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteFile(dir.path() / "settings.txt", kGoodFile);
    std::optional<SettingsStore> store(std::in_place, dir.path(), Disk(), [](const std::string&) {});
    {
      FileSizeLimit full(20);
      store->SetInt("CLEAR", 9);
    }
    ASSERT_FALSE(store->Saved());
    ASSERT_EQ(store->LastTrouble().trouble, SettingsStore::Trouble::NotSaved);
    retry(store);
    // After reset() there is no store left to ask, and the reopened file below is the proof.
    EXPECT_TRUE(!store || store->Saved());
    EXPECT_EQ(SettingsStore(dir.path(), Disk()).GetInt("CLEAR"), 9);
  }
}

// Two games started at once on a folder that is not there yet (a double start at install): the one that
// saves second must not write its start-up values over what the other saved meanwhile, whether the other
// still runs or has already quit.
TEST(SettingsStore, SecondOfTwoGamesStartedOnANewFolderNeverSavesOverTheFirst) {
  for (const bool otherQuits : {true, false}) {
    TempDir dir;
    const auto folder = dir.path() / "pomrit";
    LogLines log;
    // Opened while the folder does not exist, so it starts with no values and knows nothing of the
    // CLEAR=8 that the other saves next.
    SettingsStore late(folder, Disk(), log.Fn());
    std::optional<SettingsStore> other(std::in_place, folder, Disk(), [](const std::string&) {});
    other->SetInt("CLEAR", 8);
    ASSERT_TRUE(other->Saved());
    if (otherQuits) other.reset();

    // Writing now would produce a file with ASOBIKATA alone and lose CLEAR=8. The save must be
    // refused even when the other store is gone and nobody holds the folder any more.
    late.SetInt("ASOBIKATA", 1);
    EXPECT_FALSE(late.Saved()) << "other quits: " << otherQuits;
    EXPECT_EQ(late.LastTrouble().trouble, SettingsStore::Trouble::NotSaved);
    EXPECT_EQ(late.GetInt("ASOBIKATA"), 1) << "the value stays in play";
    EXPECT_EQ(ReadFile(folder / "settings.txt"), "pomrit-settings 1\nCLEAR=8\nend 1\n")
        << "other quits: " << otherQuits;
  }
}

// A game that does not save (another holds the folder) never moves that game's file, damaged or not: the
// holder may be writing it, and deals with it on its next start.
TEST(SettingsStore, DamagedFileOfTheGameHoldingTheFolderIsLeftAlone) {
  TempDir dir;
  // Stays alive to the end of the test, which is what makes every later store here the second one.
  SettingsStore holder(dir.path(), Disk(), [](const std::string&) {});
  holder.SetInt("CLEAR", 5);
  // Each file is paired with the CLEAR the second store must answer: 5 where the line is whole and
  // just the count is wrong, 0 where no complete setting is left.
  const std::pair<std::string, int> files[] = {
      {"pomrit-settings 1\nCLEAR=5\nend 3\n", 5},  // what still reads is played, not saved
      {"pomrit-settings 1\nCLE", 0},
      {std::string(3, '\0'), 0},
  };
  for (const auto& [bytes, clear] : files) {
    WriteFile(dir.path() / "settings.txt", bytes);
    LogLines log;
    SettingsStore second(dir.path(), Disk(), log.Fn());
    EXPECT_EQ(ReadFile(dir.path() / "settings.txt"), bytes);
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"settings.txt"}) << "nothing set aside";
    EXPECT_EQ(second.LastTrouble().trouble, SettingsStore::Trouble::NotRead);
    EXPECT_EQ(second.GetInt("CLEAR"), clear);
  }
}

// A settings file that is a link is not the game's own: it is reported and neither read through nor
// replaced, so that neither the link nor what it points at changes.
TEST(SettingsStore, SettingsFileThatIsALinkIsReportedAndLeftAlone) {
  TempDir dir;
  TempDir elsewhere;
  const auto file = dir.path() / "settings.txt";
  // The target is a good file with CLEAR=4, so the refusal is due to the link and not to what it
  // leads to.
  WriteFile(elsewhere.path() / "linked", kGoodFile);
  std::filesystem::create_symlink(elsewhere.path() / "linked", file);
  LogLines log;
  SettingsStore store(dir.path(), Disk(), log.Fn());
  EXPECT_EQ(store.LastTrouble().trouble, SettingsStore::Trouble::NotRead);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(file.string() + " is a symbolic link"), std::string::npos) << log.lines[0];
  store.SetInt("CLEAR", 9);
  EXPECT_FALSE(store.Saved());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(ReadFile(elsewhere.path() / "linked"), kGoodFile);
}

TEST(SettingsStore, DataFolderThatCannotBeCreated) {
  TempDir dir;
  WriteFile(dir.path() / "taken", "a file where the folder should be");
  LogLines log;
  SettingsStore store(dir.path() / "taken" / "pomrit", Disk(), log.Fn());
  store.SetInt("INTER", 2);
  EXPECT_EQ(store.GetInt("INTER"), 2);
  EXPECT_FALSE(store.Saved());
  // Opening and the failed save together give one message, not one each.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(
      log.lines[0].find("cannot create folder " + (dir.path() / "taken").string() + ": it is not a folder"),
      std::string::npos)
      << log.lines[0];
  EXPECT_EQ(ReadFile(dir.path() / "taken"), "a file where the folder should be");
}

TEST(SettingsStore, DamagedFileThatCannotBeMovedAsideIsNeverReplaced) {
  store_test::FileModesEnforced modes;
  if (!modes.enforced()) GTEST_SKIP() << "file modes do not bind this process";
  TempDir dir;
  const auto file = dir.path() / "settings.txt";
  // The file lacks its end line, so the store would set it aside, but renaming needs write
  // permission on the folder, which the next line takes away.
  WriteFile(file, "pomrit-settings 1\nCLEAR=1");
  ::chmod(dir.path().c_str(), 0555);
  LogLines log;
  SettingsStore store(dir.path(), Disk(), log.Fn());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("could not be moved aside"), std::string::npos) << log.lines[0];

  ::chmod(dir.path().c_str(), 0755);  // even once the folder can be written, that file stays as it is
  store.SetInt("CLEAR", 2);
  EXPECT_FALSE(store.Saved());
  EXPECT_EQ(ReadFile(file), "pomrit-settings 1\nCLEAR=1");
  EXPECT_EQ(store.GetInt("CLEAR"), 2);
}

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    // Only the value from before the first Set is remembered; a second Set of the same name must
    // not save the test's own value as the old one.
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name);
      // nullopt records that the variable was not set, which is different from set to an empty
      // string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Calling Set while looping over the map is fine because each name is already in it, so
    // nothing is inserted.
    for (const auto& [name, value] : saved_) Set(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path. Unset, empty and relative values all
  // fall back to .local/share under HOME, and pomrit is added in either case.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/pomrit"},
      {nullptr, "/home/p", "/home/p/.local/share/pomrit"},
      {"", "/home/p", "/home/p/.local/share/pomrit"},
      {"relative/data", "/home/p", "/home/p/.local/share/pomrit"},
  };
  for (const Case& c : cases) {
    // Inside the loop, so that each case starts from the real environment. Disk() returns the same
    // object each time, so the folder has to be worked out from the variables at the call.
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(Disk().DefaultFolder(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace engine
