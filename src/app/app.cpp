/*
 * Turns the argument list into one run of the chosen mode and returns its exit status. RunApp
 * reports a parse error before anything else, fills in the folders the user left out, then
 * dispatches on the mode. A script run passes through Headless, which gets the whole text from
 * ReadScript before it decides where the transcript goes.
 */
#include "app/app.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/bench_command.h"
#include "app/build_info.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/headless.h"
#include "app/monkey.h"

namespace app {
namespace {

bool ReadScript(const std::string& path, std::istream& in, std::string& text, std::ostream& err) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << in.rdbuf();
  } else {
    // A folder opens as a file here and reads as nothing: it would run as an empty script.
    std::error_code ec;
    std::ifstream file(path, std::ios::binary);
    // The error_code overload keeps is_directory from throwing. A stream still good inside this
    // branch means the folder test caused the failure, which is how the message picks its ending.
    if (!file || std::filesystem::is_directory(path, ec)) {
      err << "pomrit: cannot read script '" << path << "'" << (file ? ": it is a folder" : "") << "\n";
      return false;
    }
    buffer << file.rdbuf();
  }
  text = buffer.str();
  return true;
}

int Headless(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string script;
  if (!ReadScript(options.script, in, script, err)) return kExitScriptError;
  if (options.transcript.empty()) return RunHeadless(options, script, out, err);
  // Opened only once the script has been read, because trunc empties an existing file: an
  // unreadable script leaves the old transcript as it was.
  std::ofstream transcript(options.transcript, std::ios::binary | std::ios::trunc);
  if (!transcript) {
    err << "pomrit: cannot write transcript '" << options.transcript << "'\n";
    return kExitScriptError;
  }
  return RunHeadless(options, script, transcript, err);
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const AppDefaults& defaults, std::istream& in,
           std::ostream& out, std::ostream& err) {
  CommandLine cl = ParseCommandLine(args);
  if (!cl.error.empty()) {
    err << "pomrit: " << cl.error << "\n" << Usage();
    return kExitScriptError;
  }
  Options& options = cl.options;
  // Defaults go in after parsing because ParseCommandLine takes a non-empty scriptsDir as a sign
  // that --scripts was given, and refuses it outside --bench.
  if (options.contentDir.empty()) options.contentDir = defaults.contentDir.string();
  if (options.scriptsDir.empty()) options.scriptsDir = defaults.scriptsDir.string();

  // A std::exception that escapes a mode, such as a filesystem error while the bench clears its
  // data folder, becomes a message and an exit status instead of ending the process abruptly.
  try {
    switch (options.mode) {
      case Mode::Help:
        out << Usage();
        return kExitOk;
      case Mode::Version:
        out << "pomrit " << GameVersion();
        if (!BuildCommit().empty()) out << " (commit " << BuildCommit() << ")";
        out << "\n";
        return kExitOk;
      case Mode::Icon:
        return RunIcon(options, err);
      case Mode::Headless:
        return Headless(options, in, out, err);
      case Mode::Monkey:
        return RunMonkey(options, out, err);
      case Mode::Screenshot:
        return RunScreenshot(options, err);
      case Mode::RenderSound:
        return RunRenderSound(options, err);
      case Mode::ListSounds:
        return RunListSounds(options, out, err);
      case Mode::MeasureSounds:
        return RunMeasureSounds(options, out, err);
      case Mode::Bench:
        return RunBench(options, out, err);
      case Mode::Window:
      case Mode::Still:
      case Mode::BenchFirstFrame:
        return RunWindow(options, err);
    }
  } catch (const std::exception& e) {
    err << "pomrit: " << e.what() << "\n";
    return kExitScriptError;
  }
  return kExitScriptError;
}

}  // namespace app
