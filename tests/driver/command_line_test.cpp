/*
 * Passes argument lists, without a program name, to ParseCommandLine and checks the options or the
 * error text it returns. The result carries both, and an empty error means the line was accepted.
 * The first test covers accepted lines and the mode each one selects, the second covers refused
 * ones. No engine is started and no named file has to exist, so the paths are plain strings.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLine, ModesAndOptions) {
  // No arguments at all is a valid line and opens the window.
  EXPECT_EQ(ParseCommandLine({}).options.mode, Mode::Window);

  // The lone "-" is taken as the value of --script although it starts like an option.
  auto cl = ParseCommandLine({"--headless", "--script", "-", "--transcript", "out.txt", "--seed", "42",
                              "--data-dir", "/tmp/d", "--fps", "30", "--content", "c"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.options.mode, Mode::Headless);
  EXPECT_EQ(cl.options.script, "-");
  EXPECT_EQ(cl.options.transcript, "out.txt");
  EXPECT_EQ(cl.options.seed, 42u);
  EXPECT_EQ(cl.options.dataDir, "/tmp/d");
  EXPECT_EQ(cl.options.fps, 30);
  EXPECT_EQ(cl.options.contentDir, "c");

  cl = ParseCommandLine({"--screenshot", "TitleScene", "t.png"});
  EXPECT_EQ(cl.options.mode, Mode::Screenshot);
  EXPECT_EQ(cl.options.scene, "TitleScene");
  EXPECT_EQ(cl.options.outFile, "t.png");

  cl = ParseCommandLine({"--still", "GameScene19"});
  EXPECT_EQ(cl.options.mode, Mode::Still);
  EXPECT_EQ(cl.options.scene, "GameScene19");

  // --scene keeps the window mode and fills startScene, whereas --screenshot and --still fill
  // scene, so the two fields must not be swapped.
  cl = ParseCommandLine({"--scene", "GameScene20", "--data-dir", "d"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.options.mode, Mode::Window);
  EXPECT_EQ(cl.options.startScene, "GameScene20");

  cl = ParseCommandLine({"--bench", "--bench-scene", "GameScene10", "--scripts", "s"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.options.mode, Mode::Bench);
  EXPECT_EQ(cl.options.benchScene, "GameScene10");
  EXPECT_EQ(cl.options.scriptsDir, "s");

  cl = ParseCommandLine({"--render-sound", "GETSE", "g.wav"});
  EXPECT_EQ(cl.options.mode, Mode::RenderSound);
  EXPECT_EQ(cl.options.soundName, "GETSE");
  EXPECT_EQ(ParseCommandLine({"--list-sounds"}).options.mode, Mode::ListSounds);
  // Help and version win over an unknown argument that follows them, which would otherwise be an
  // error.
  EXPECT_EQ(ParseCommandLine({"--help", "--bogus"}).options.mode, Mode::Help);
  EXPECT_EQ(ParseCommandLine({"--version", "--bogus"}).options.mode, Mode::Version);

  cl = ParseCommandLine({"--icon", "48", "i.png", "--content", "c"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.options.mode, Mode::Icon);
  EXPECT_EQ(cl.options.iconSize, 48);
  EXPECT_EQ(cl.options.outFile, "i.png");
}

// Covers unknown arguments, missing or empty values, numbers out of range or not numeric, and
// options that do not go together. For the icon, 8 is below the lowest size of 16 and "big" is no
// number, and both get the same message.
TEST(CommandLine, Mistakes) {
  struct Case {
    std::vector<std::string> args;
    std::string contains;
  };
  // Only a part of each message is given, so the rest of its wording can change freely. Each part
  // must be non-empty, since an empty one would be found in any error, even that of an accepted
  // line.
  const Case cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--headless"}, "--headless needs --script"},
      {{"--script"}, "--script needs a value"},
      {{"--script", "s", "--seed", "-1"}, "--seed needs a non-negative integer"},
      {{"--script", "s", "--fps", "0"}, "--fps needs an integer"},
      {{"--script", "s", "--fps", "sixty"}, "--fps needs an integer"},
      {{"--render-sound", "GETSE"}, "--render-sound needs a value"},
      {{"--list-sounds", "--script", "s"}, "cannot be combined"},
      {{"--transcript", "t"}, "--transcript only goes with --script"},
      // An empty folder would quietly mean the player's own saved progress.
      {{"--script", "s", "--data-dir", ""}, "--data-dir needs a folder"},
      {{"--script", "s", "--content", ""}, "--content needs a folder"},
      {{"--icon", "48"}, "--icon needs a value"},
      {{"--icon", "8", "i.png"}, "--icon needs a size from 16 to 1024 pixels, found '8'"},
      {{"--icon", "big", "i.png"}, "--icon needs a size from 16 to 1024"},
      {{"--icon", "48", "i.png", "--list-sounds"}, "cannot be combined"},
      {{"--scene", ""}, "--scene needs a scene name"},
      {{"--scene", "GameScene1", "--bench"}, "--scene only goes with the window"},
      {{"--bench", "--bench-scene", ""}, "--bench-scene needs a scene name"},
      {{"--bench", "--scripts", ""}, "--scripts needs a folder"},
      {{"--bench-scene", "GameScene1"}, "--bench-scene only goes with --bench"},
      {{"--scripts", "s", "--headless", "--script", "t"}, "--scripts only goes with --bench"},
  };
  for (const auto& k : cases) {
    const auto cl = ParseCommandLine(k.args);
    // The failure text prints args[0], so each case needs at least one argument.
    EXPECT_NE(cl.error.find(k.contains), std::string::npos) << k.args[0] << " -> " << cl.error;
  }
}

}  // namespace
}  // namespace app
