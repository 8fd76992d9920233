// The game's command line through the real binary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "e2e/e2e_helper.h"

namespace {

TEST(CommandLine, HelpAndMistakes) {
  const auto help = e2e::RunArgs({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless --script FILE"), std::string::npos);

  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--no-such-flag"}, {"--headless"}, {"--script", "x", "--fps", "fast"}}) {
    const auto run = e2e::RunArgs(args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
  }

  for (const char* script : {"/no/such/script.txt", "/tmp"}) {
    const auto missing = e2e::RunArgs({"--headless", "--script", script});
    EXPECT_EQ(missing.exitCode, 2) << script;
    EXPECT_NE(missing.errors.find(std::string("cannot read script '") + script + "'"), std::string::npos)
        << missing.errors;
  }
}

// What the game writes for the player's tools (a screenshot, an icon, a transcript) either arrives whole or the run
// fails with the system's reason: on a full disk (/dev/full always is one) nothing passes for success.
TEST(CommandLine, WritesThatFailExitOneWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  e2e::TempDir data;
  const std::string dataDir = data.path().string();
  const std::vector<std::string> cases[] = {
      {"--screenshot", "TitleScene", "/dev/full", "--data-dir", dataDir},
      {"--icon", "64", "/dev/full", "--data-dir", dataDir},
      {"--headless", "--script", "-", "--transcript", "/dev/full", "--data-dir", dataDir},
      {"--headless", "--monkey", "30", "--transcript", "/dev/full", "--data-dir", dataDir},
  };
  for (const auto& args : cases) {
    const auto run = e2e::RunArgs(args, "set-pref CLEAR 3\nwait 0.5\n");
    EXPECT_EQ(run.exitCode, 1) << args[1] << ": " << run.errors;
    EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << args[1] << ": " << run.errors;
  }
}

// Under a file-size limit too small for the settings file, a save fails as on a full disk: the game
// says so and plays on, rather than being killed by the limit's signal.
TEST(CommandLine, AFileSizeLimitIsAFailedSaveNotAKill) {
  e2e::TempDir work;
  e2e::WriteFile(work.path() / "script.txt", "set-pref CLEAR 3\nexpect pref CLEAR 3\nwait 0.5\n");
  int errPipe[2];
  ASSERT_EQ(::pipe(errPipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{8, 8};  // bytes: the settings file is longer
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(errPipe[1], 1);  // the transcript, with the store's log lines: a pipe has no size limit
    ::dup2(errPipe[1], 2);
    const std::string script = (work.path() / "script.txt").string();
    const std::string dataDir = (work.path() / "data").string();
    ::execl(POMRIT_BINARY, POMRIT_BINARY, "--headless", "--script", script.c_str(), "--data-dir",
            dataDir.c_str(), "--content", POMRIT_CONTENT_DIR, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(errPipe[1]);
  std::string errors;  // and the transcript
  char buffer[4096];
  for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
    errors.append(buffer, static_cast<std::size_t>(n));
  ::close(errPipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
  EXPECT_NE(errors.find("could not save"), std::string::npos) << errors;
  EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
}

TEST(CommandLine, ScriptTypoFailsWithItsLineNumberFromStdin) {
  const auto run = e2e::RunArgs({"--headless", "--script", "-"}, "# start\nwait 1\n\nwiat 2\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("line 4: unknown command 'wiat'"), std::string::npos) << run.errors;
}

}  // namespace

namespace {

TEST(CommandLine, SoundTools) {
  const auto list = e2e::RunArgs({"--list-sounds"});
  ASSERT_EQ(list.exitCode, 0) << list.errors;
  ASSERT_FALSE(list.lines.empty());
  // The clip name is the first word of the first listed line. Taking it from the list keeps the
  // test free of a fixed clip name.
  const std::string first = list.lines.front().substr(0, list.lines.front().find(' '));

  e2e::TempDir dir;
  const auto wav = (dir.path() / "clip.wav").string();
  const auto render = e2e::RunArgs({"--render-sound", first, wav});
  EXPECT_EQ(render.exitCode, 0) << render.errors;
  // A WAV file starts with the four bytes RIFF.
  EXPECT_EQ(e2e::ReadFile(wav).substr(0, 4), "RIFF");

  const auto unknown = e2e::RunArgs({"--render-sound", "NoSuchClip", wav});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.errors.find("NoSuchClip"), std::string::npos) << unknown.errors;
}

}  // namespace

namespace {

// Random play: every event runs, the game goes from scene to scene, and one seed plays one game.
TEST(CommandLine, MonkeyPlaysRandomEventsAndSummarisesThem) {
  e2e::TempDir dir;
  const std::vector<std::string> args = {"--headless", "--monkey",         "3000", "--seed", "3",
                                         "--data-dir", dir.path().string()};
  const auto run = e2e::RunArgs(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u) << run.output;
  int visited = 0, scenes = 0;
  long long events = 0, failures = -1;
  ASSERT_EQ(std::sscanf(run.lines[0].c_str(), "monkey events %lld scenes %d/%d failures %lld", &events,
                        &visited, &scenes, &failures),
            4)
      << run.lines[0];
  EXPECT_EQ(events, 3000);
  EXPECT_GT(visited, 5) << "the monkey goes from scene to scene";
  EXPECT_EQ(failures, 0);

  // One seed plays one game: from a fresh folder each time (a folder played in before would start
  // from that play's progress), every event of the transcript is the same, at the same moment.
  const auto transcriptOf = [](const std::string& seed) {
    e2e::TempDir data, out;
    const auto file = out.path() / "transcript.txt";
    const auto played = e2e::RunArgs({"--headless", "--monkey", "3000", "--seed", seed, "--data-dir",
                                      data.path().string(), "--transcript", file.string()});
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    return e2e::ReadFile(file);
  };
  const std::string first = transcriptOf("3");
  EXPECT_NE(first.find(" scene GameScene"), std::string::npos) << first;
  EXPECT_EQ(transcriptOf("3"), first) << "the same seed plays the same game";
  EXPECT_NE(transcriptOf("4"), first) << "another seed plays another game";

  EXPECT_EQ(e2e::RunArgs({"--monkey", "5"}).exitCode, 2) << "--monkey goes with --headless";
  EXPECT_EQ(e2e::RunArgs({"--headless", "--monkey", "0"}).exitCode, 2);
}

// The bench's table: a row for every scene file, each a first load of its own (not one the game had read
// for an earlier scene, which would cost next to nothing) and a minute of frames behind it.
TEST(CommandLine, BenchTimesEveryScenesOwnFirstLoad) {
  e2e::TempDir dir;
  const auto run = e2e::RunArgs({"--bench", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::set<std::string> rows;
  for (const std::string& line : run.lines) {
    char scene[64] = {};
    long objects = 0, allocations = 0;
    double loadMs = 0;
    // A row is a word followed by three numbers. Lines that do not yield all four fields, such as
    // a heading, are skipped. The width 63 leaves room in scene for the closing zero.
    if (std::sscanf(line.c_str(), "%63s %ld %lf %ld", scene, &objects, &loadMs, &allocations) != 4) continue;
    rows.insert(scene);
    EXPECT_GT(objects, 10) << line;
    EXPECT_GT(allocations, 300) << line << ": a scene read before its row";
  }
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes"))
    files.insert(entry.path().stem().string());
  // Comparing sets makes the order of rows and of directory entries irrelevant, and fails both on
  // a scene file without a row and on a row without a file.
  EXPECT_EQ(rows, files) << run.output;
}

}  // namespace
