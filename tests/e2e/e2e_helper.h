#pragma once
// Runs the real game binary on a driver script and reads back its transcript.
//
//   auto run = e2e::RunScript("tap button:GameMainManager.PushStartButtton\nuntil \"scene StageSelect\"\n");
//   EXPECT_EQ(run.exitCode, 0) << run.errors;
//   EXPECT_TRUE(run.Has("scene StageSelect"));
//
// Each run gets a fresh, empty data folder (saved progress) unless RunOptions::dataDir names one, so
// runs never see each other's settings. Header-only: every test in tests/e2e/ includes it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace e2e {

struct RunOptions {
  std::string contentDir = POMRIT_CONTENT_DIR;  // --content
  std::string dataDir;                          // --data-dir; empty: a fresh folder for this run
  std::uint64_t seed = 1;                       // --seed
  int fps = 60;                                 // --fps
  bool scriptOnStdin = false;                   // --script - with the script piped in
  std::vector<std::string> extraArgs;
};

struct RunResult {
  int exitCode = -1;
  std::vector<std::string> lines;  // the transcript, one event a line, with its time
  std::string errors;              // what the game wrote to standard error
  std::string output;              // what it wrote to standard output

  // The events without their time ("scene TitleScene").
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& line : lines) {
      const auto space = line.find(' ');
      events.push_back(space == std::string::npos ? std::string() : line.substr(space + 1));
    }
    return events;
  }
  bool Has(std::string_view event) const { return Index(event) >= 0; }
  bool HasPrefix(std::string_view prefix) const { return IndexOfPrefix(prefix) >= 0; }
  // Position of the first event equal to `event`, or -1.
  int Index(std::string_view event, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (EventAt(i) == event) return i;
    }
    return -1;
  }
  int IndexOfPrefix(std::string_view prefix, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (EventAt(i).substr(0, prefix.size()) == prefix) return i;
    }
    return -1;
  }
  // How many events start with `prefix`.
  int CountPrefix(std::string_view prefix) const {
    int count = 0;
    for (int i = IndexOfPrefix(prefix); i >= 0; i = IndexOfPrefix(prefix, i + 1)) ++count;
    return count;
  }
  // Game time of the first event starting with `prefix`.
  std::optional<double> TimeOf(std::string_view prefix) const {
    const int i = IndexOfPrefix(prefix);
    if (i < 0) return std::nullopt;
    return std::stod(lines[static_cast<std::size_t>(i)]);
  }
  std::string Text() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }

 private:
  // Line i without its time, viewed in place.
  std::string_view EventAt(int i) const {
    const std::string_view line = lines[static_cast<std::size_t>(i)];
    const auto space = line.find(' ');
    return space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
};

// A temporary folder removed with everything in it when it goes out of scope.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pomrit-e2e-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Runs the binary with `args` (after the program name); stdin from `stdinFile` (or /dev/null),
// stdout and stderr into files. Returns the exit status, or 128 + signal number when it was killed.
inline int Spawn(const std::vector<std::string>& args, const std::filesystem::path& stdinFile,
                 const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile) {
  std::vector<std::string> argv{POMRIT_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(), O_RDONLY,
                                   0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, POMRIT_BINARY, &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + POMRIT_BINARY);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

inline RunResult RunScript(const std::string& script, const RunOptions& options = {}) {
  TempDir work;
  const auto scriptFile = work.path() / "script.txt";
  const auto transcriptFile = work.path() / "transcript.txt";
  const auto stdoutFile = work.path() / "stdout.txt";
  const auto stderrFile = work.path() / "stderr.txt";
  WriteFile(scriptFile, script);
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    dataDir = work.path() / "data";
    std::filesystem::create_directories(dataDir);
  }

  std::vector<std::string> args{"--headless",
                                "--script",
                                options.scriptOnStdin ? "-" : scriptFile.string(),
                                "--transcript",
                                transcriptFile.string(),
                                "--seed",
                                std::to_string(options.seed),
                                "--fps",
                                std::to_string(options.fps),
                                "--data-dir",
                                dataDir.string(),
                                "--content",
                                options.contentDir};
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

  RunResult result;
  result.exitCode =
      Spawn(args, options.scriptOnStdin ? scriptFile : std::filesystem::path(), stdoutFile, stderrFile);
  result.errors = ReadFile(stderrFile);
  result.output = ReadFile(stdoutFile);
  std::istringstream transcript(ReadFile(transcriptFile));
  for (std::string line; std::getline(transcript, line);) result.lines.push_back(line);
  return result;
}

// Runs the binary with arbitrary arguments; for command-line tests. A transcript written to standard
// output (no --transcript) is read into `lines`.
inline RunResult RunArgs(const std::vector<std::string>& args, const std::string& stdinText = {}) {
  TempDir work;
  const auto stdinFile = work.path() / "stdin.txt";
  const auto stdoutFile = work.path() / "stdout.txt";
  const auto stderrFile = work.path() / "stderr.txt";
  WriteFile(stdinFile, stdinText);
  RunResult result;
  result.exitCode = Spawn(args, stdinFile, stdoutFile, stderrFile);
  result.errors = ReadFile(stderrFile);
  result.output = ReadFile(stdoutFile);
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  return result;
}

}  // namespace e2e
