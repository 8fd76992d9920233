#pragma once
// The game's command line. No arguments opens the window; everything else is a tool mode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode {
  Window,           // no arguments: play
  Headless,         // --headless --script FILE: run a driver script
  Monkey,           // --headless --monkey N: random play
  Screenshot,       // --screenshot SCENE FILE.png
  Still,            // --still SCENE: the window showing SCENE as --screenshot draws it, its clock stopped
  RenderSound,      // --render-sound NAME OUT.wav
  ListSounds,       // --list-sounds
  MeasureSounds,    // --measure-sounds
  BenchFirstFrame,  // --bench-first-frame: open the window, draw one frame, quit (start-up benchmark)
  Bench,            // --bench: what every scene's load and frames cost, headless
  Icon,             // --icon SIZE FILE.png: the desktop's icon, drawn from the game's own art
  Version,          // --version
  Help,             // --help
};

struct Options {
  Mode mode = Mode::Window;
  std::string script;      // path, or "-" for standard input
  std::string transcript;  // empty: standard output
  std::optional<std::uint64_t> seed;
  std::string dataDir;     // empty: the user's data folder
  std::string contentDir;  // empty: the built-in default
  int fps = 60;
  long long monkeyEvents = 0;  // --monkey
  std::string language;        // --lang: empty is the system's (Japanese headless)
  std::string scene;           // --screenshot, --still
  std::string startScene;      // --scene: the window opens on it
  std::string benchScene;      // --bench-scene: the one scene the bench times
  std::string scriptsDir;      // --scripts: the stage scripts the bench plays (empty: the default)
  std::string outFile;         // --screenshot, --render-sound
  std::string soundName;       // --render-sound
  int iconSize = 0;            // --icon
};

struct CommandLine {
  Options options;
  std::string error;  // non-empty: print it with the usage and exit 2
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
