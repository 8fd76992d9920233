/*
 * Parses the arguments in one pass from left to right, then checks the combinations that cannot be
 * judged until the whole line has been seen. Reader hands out flags and their values through a
 * shared index, and its error string doubles as the stop signal: the loop ends at the first error
 * and the later checks are skipped, so the user sees one message, about the first problem found.
 * SetMode keeps the run to a single mode.
 */
#include "app/command_line.h"

#include "app/numbers.h"

namespace app {
namespace {

constexpr int kMaxFps = 1000;
// Desktops ask for icons from 16 to 512 pixels; past that is a mistyped number, not an icon.
constexpr int kMinIconSize = 16;
constexpr int kMaxIconSize = 1024;

// Cursor over the arguments, which it holds by reference, so they must outlive it. The parsing
// loop and Value both advance next, so a consumed value is not read again as a flag.
struct Reader {
  const std::vector<std::string>& args;
  std::size_t next = 0;
  std::string error;

  // Takes the next argument as it stands, even one that begins with dashes: "--script --seed"
  // makes "--seed" the script's path. With nothing left it sets error and leaves out unchanged.
  bool Value(const std::string& flag, std::string& out) {
    if (next >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[next++];
    return true;
  }
};

// Mode::Window is the default, so here it means that no mode has been chosen yet. Repeating a mode
// is accepted, while "--bench --list-sounds" fails at the second flag and names that one.
bool SetMode(Options& o, Mode mode, const std::string& flag, std::string& error) {
  if (o.mode != Mode::Window && o.mode != mode) {
    error = flag + " cannot be combined with another mode";
    return false;
  }
  o.mode = mode;
  return true;
}

}  // namespace

// Serves both --help, on standard output, and a parse error, on the error stream. The text ends
// with its own newline, so callers add none.
std::string Usage() {
  return "usage:\n"
         "  pomrit                                  play in a window\n"
         "  pomrit --headless --script FILE [--transcript OUT] [--seed N] [--data-dir DIR] [--fps 60]\n"
         "                                          run a driver script (FILE may be - for stdin)\n"
         "  pomrit --headless --monkey N [--seed S] [--data-dir DIR] [--transcript OUT]\n"
         "                                          play N random events over every scene\n"
         "  pomrit --screenshot SCENE FILE.png      draw the first frame of SCENE to a PNG\n"
         "  pomrit --scene SCENE                    play in a window from SCENE (the idle benchmark)\n"
         "  pomrit --still SCENE                    the window on SCENE as --screenshot draws it, held "
         "there\n"
         "  pomrit --render-sound NAME OUT.wav      render one sound of the sound bank\n"
         "  pomrit --list-sounds                    list the sound bank\n"
         "  pomrit --measure-sounds                 loudness, phone loudness and onset of every sound\n"
         "  pomrit --bench [--bench-scene SCENE] [--scripts DIR]\n"
         "                                          time every scene's load and a minute of its busiest\n"
         "                                          play (a stage's: its script from DIR, solving it)\n"
         "  pomrit --bench-first-frame              open the window, draw one frame and quit\n"
         "  pomrit --icon SIZE FILE.png             draw the game's icon, SIZE pixels square, to a PNG\n"
         "  pomrit --version                        the game's version and the commit it was built from\n"
         "common options: --content DIR (the game's content folder), --data-dir DIR (saved progress),\n"
         "                --seed N, --fps N, --lang ja|en (the system's language: Japanese headless,\n"
         "                the system's own in the window), --help\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  Options& o = result.options;
  Reader r{args, 0, {}};
  // Only remembered here and judged after the loop, so --headless may stand before or after the
  // flag it goes with.
  bool headlessFlag = false;
  std::string value;

  while (r.next < args.size() && r.error.empty()) {
    const std::string flag = args[r.next++];
    if (flag == "--help" || flag == "-h") {
      // Help and version assign the mode directly and return at once, so they override a mode
      // chosen earlier and skip both the remaining arguments and the combination checks: "--bench
      // --help" prints the usage.
      o.mode = Mode::Help;
      return result;
    } else if (flag == "--version") {
      o.mode = Mode::Version;
      return result;
    } else if (flag == "--headless") {
      headlessFlag = true;
    } else if (flag == "--script") {
      if (r.Value(flag, o.script)) SetMode(o, Mode::Headless, flag, r.error);
    } else if (flag == "--monkey") {
      if (r.Value(flag, value)) {
        const auto events = ParseInt(value);
        if (!events || *events < 1) {
          r.error = "--monkey needs a positive number of events, found '" + value + "'";
        } else {
          o.monkeyEvents = *events;
          SetMode(o, Mode::Monkey, flag, r.error);
        }
      }
    } else if (flag == "--transcript") {
      // An empty value has the same effect as leaving the flag out: the transcript goes to
      // standard output and the mode check below does not object.
      r.Value(flag, o.transcript);
    } else if (flag == "--seed") {
      if (r.Value(flag, value)) {
        const auto seed = ParseInt(value);
        // Negatives are refused before the cast, which would otherwise wrap -1 to the largest
        // 64-bit value.
        if (!seed || *seed < 0) {
          r.error = "--seed needs a non-negative integer, found '" + value + "'";
        } else {
          o.seed = static_cast<std::uint64_t>(*seed);
        }
      }
    } else if (flag == "--data-dir") {
      // Empty would mean the player's own folder, which a test run must never touch by mistake.
      if (r.Value(flag, o.dataDir) && o.dataDir.empty()) r.error = "--data-dir needs a folder, found ''";
    } else if (flag == "--content") {
      if (r.Value(flag, o.contentDir) && o.contentDir.empty()) r.error = "--content needs a folder, found ''";
    } else if (flag == "--lang") {
      if (r.Value(flag, o.language) && o.language != "ja" && o.language != "en")
        r.error = "--lang needs ja or en, found '" + o.language + "'";
    } else if (flag == "--fps") {
      if (r.Value(flag, value)) {
        const auto fps = ParseInt(value);
        // Both ends are inclusive, so 1000 passes and 1001 does not. Testing before the cast to
        // int means that narrowing cannot bring an oversized number back into range.
        if (!fps || *fps < 1 || *fps > kMaxFps) {
          r.error = "--fps needs an integer from 1 to " + std::to_string(kMaxFps) + ", found '" + value + "'";
        } else {
          o.fps = static_cast<int>(*fps);
        }
      }
    } else if (flag == "--screenshot") {
      // The order of the && is the order on the command line: scene first, then file. If either is
      // missing, Value has set the error and the mode stays unset.
      if (r.Value(flag, o.scene) && r.Value(flag, o.outFile)) SetMode(o, Mode::Screenshot, flag, r.error);
    } else if (flag == "--still") {
      if (r.Value(flag, o.scene)) SetMode(o, Mode::Still, flag, r.error);
    } else if (flag == "--render-sound") {
      if (r.Value(flag, o.soundName) && r.Value(flag, o.outFile))
        SetMode(o, Mode::RenderSound, flag, r.error);
    } else if (flag == "--icon") {
      // Both values are consumed before the size is judged, so "--icon 8" alone complains of a
      // missing value, and "--icon 8 a.png" of the size.
      if (r.Value(flag, value) && r.Value(flag, o.outFile)) {
        const auto size = ParseInt(value);
        if (!size || *size < kMinIconSize || *size > kMaxIconSize) {
          r.error = "--icon needs a size from " + std::to_string(kMinIconSize) + " to " +
                    std::to_string(kMaxIconSize) + " pixels, found '" + value + "'";
        } else {
          o.iconSize = static_cast<int>(*size);
          SetMode(o, Mode::Icon, flag, r.error);
        }
      }
    } else if (flag == "--list-sounds") {
      SetMode(o, Mode::ListSounds, flag, r.error);
    } else if (flag == "--measure-sounds") {
      SetMode(o, Mode::MeasureSounds, flag, r.error);
    } else if (flag == "--bench") {
      SetMode(o, Mode::Bench, flag, r.error);
    } else if (flag == "--scene") {
      // Sets no mode, since it only changes where the default window opens. The check after the
      // loop rejects it beside a tool mode.
      if (r.Value(flag, o.startScene) && o.startScene.empty())
        r.error = "--scene needs a scene name, found ''";
    } else if (flag == "--bench-scene") {
      if (r.Value(flag, o.benchScene) && o.benchScene.empty())
        r.error = "--bench-scene needs a scene name, found ''";
    } else if (flag == "--scripts") {
      if (r.Value(flag, o.scriptsDir) && o.scriptsDir.empty()) r.error = "--scripts needs a folder, found ''";
    } else if (flag == "--bench-first-frame") {
      SetMode(o, Mode::BenchFirstFrame, flag, r.error);
    } else {
      r.error = "unknown argument '" + flag + "'";
    }
  }

  // Bare --headless leaves the mode at Window and is caught here. The flag is optional with
  // --script and --screenshot, which run without it, but the next check makes it compulsory for
  // --monkey.
  if (r.error.empty() && headlessFlag && o.mode != Mode::Headless && o.mode != Mode::Screenshot &&
      o.mode != Mode::Monkey) {
    r.error = "--headless needs --script FILE";
  }
  if (r.error.empty() && o.mode == Mode::Monkey && !headlessFlag) r.error = "--monkey goes with --headless";
  if (r.error.empty() && o.mode != Mode::Headless && o.mode != Mode::Monkey && !o.transcript.empty()) {
    r.error = "--transcript only goes with --script or --monkey";
  }
  if (r.error.empty() && !o.startScene.empty() && o.mode != Mode::Window) {
    r.error = "--scene only goes with the window";
  }
  if (r.error.empty() && (!o.benchScene.empty() || !o.scriptsDir.empty()) && o.mode != Mode::Bench) {
    // When both bench flags were given, the message names --bench-scene.
    r.error = std::string(o.benchScene.empty() ? "--scripts" : "--bench-scene") + " only goes with --bench";
  }
  // After an error the options may be half filled, so callers must test error before using them.
  result.error = r.error;
  return result;
}

}  // namespace app
