#include "app/headless.h"

#include <memory>
#include <random>
#include <utility>

#include "ads/ad_host.h"
#include "app/ad_port.h"
#include "app/driver.h"
#include "app/engine_ads.h"
#include "app/engine_game.h"
#include "app/game_sounds.h"
#include "app/register_components.h"
#include "app/sound_commands.h"
#include "app/transcript.h"
#include "engine/component_registry.h"
#include "engine/content/game_config.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "frontend/back_key.h"
#include "frontend/player_settings.h"
#include "platform/posix/posix_storage.h"
#include "platform/sdl/sdl_front.h"

namespace app {
namespace {

// Sounds are stamped with the time at which the mixer starts them (the frame's clock), not the fixed
// step that asked for them, so "the second starts when the first has ended" reads straight off the
// transcript.

constexpr int kExitCannotStart = 3;
// The frame in which a scene is loaded ends with the load; the next one starts it.
constexpr int kFramesToShowAScene = 2;

engine::EngineConfig ConfigFor(const Options& options, bool headless) {
  engine::EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  config.fps = options.fps;
  config.seed = options.seed.value_or(1);
  config.headless = headless;
  // A window's storage is its host's (the browser keeps the settings its own way).
  if (headless) config.storage = std::make_shared<posix::PosixStorage>();
  if (!options.language.empty()) config.language = options.language;
  return config;
}

// Headless, the bank only tells the engine its clips; nothing plays the samples.
engine::EngineConfig HeadlessConfigFor(const Options& options) {
  engine::EngineConfig config = ConfigFor(options, true);
  AddGameSounds(config);
  return config;
}

bool Boot(engine::Engine& engine, const Options& options, std::ostream& err) {
  std::string error;
  if (engine.Boot(&error)) return true;
  err << "pomrit: the game cannot start from '" << options.contentDir << "':\n" << error << '\n';
  return false;
}

}  // namespace

double EventTime(const engine::Engine& engine, const std::string& kind) {
  if (kind == "sound" || kind == "music" || kind == "music-stop") return engine.audio().now();
  return engine.time().time();
}

int RunHeadless(const Options& options, const std::string& scriptText, std::ostream& out, std::ostream& err) {
  // Scripts are checked before anything boots, so a typo on the last line costs no play.
  const Script script = ParseScript(scriptText);
  if (script.error) {
    err << script.error->ToString() << '\n';
    return kExitScriptError;
  }

  // Both outlive the engine, whose last objects may still emit events as they are destroyed.
  Transcript transcript(out);
  const engine::Engine* running = nullptr;
  engine::EngineConfig config = HeadlessConfigFor(options);
  config.traceListener = [&transcript, &running](const std::string& kind, const std::string& text) {
    transcript.Write(running ? EventTime(*running, kind) : 0.0, kind, text);
  };
  engine::Engine engine(std::move(config));
  running = &engine;
  RegisterAllComponents(engine.registry());
  pomrit::ApplyPlayerSettings(engine);
  if (!Boot(engine, options, err)) return kExitCannotStart;

  EngineGame game(engine);
  EngineAds ads(engine);
  game.SetBetweenFrames([&ads] { ads.Sync(); });
  Driver driver(game, ads, transcript, err);
  const int status = driver.Run(script);
  transcript.Close();
  return transcript.Checked(status, err);
}

int RunScreenshot(const Options& options, std::ostream& err) {
  engine::Engine engine(HeadlessConfigFor(options));
  RegisterAllComponents(engine.registry());
  pomrit::ApplyPlayerSettings(engine);
  if (!Boot(engine, options, err)) return kExitCannotStart;
  EngineGame game(engine);
  if (options.scene != engine.activeSceneName()) {
    const std::string error = game.LoadScene(options.scene);
    if (!error.empty()) {
      err << "pomrit: " << error << '\n';
      return kExitScriptError;
    }
  }
  for (int i = 0; i < kFramesToShowAScene; ++i) engine.RunFrame();
  const std::string error = game.Screenshot(options.outFile);
  if (!error.empty()) {
    err << "pomrit: " << error << '\n';
    return 1;
  }
  return kExitOk;
}

int RunIcon(const Options& options, std::ostream& err) {
  engine::GameConfig game;
  std::string error;
  if (!engine::ReadGameConfig(options.contentDir, game, error) ||
      !sdlfront::RenderIcon(game, options.contentDir, options.iconSize, options.outFile, &error)) {
    err << "pomrit: " << error << '\n';
    return 1;
  }
  return kExitOk;
}

int RunRenderSound(const Options& options, std::ostream& err) {
  return RenderSoundCommand(options.contentDir, options.soundName, options.outFile, err);
}

int RunListSounds(const Options& options, std::ostream& out, std::ostream& err) {
  return ListSoundsCommand(options.contentDir, out, err);
}

int RunMeasureSounds(const Options& options, std::ostream& out, std::ostream& err) {
  return MeasureSoundsCommand(options.contentDir, out, err);
}

int RunWindow(const Options& options, std::ostream&) {
  engine::EngineConfig config = ConfigFor(options, false);
  sdlfront::WindowOptions window;
  window.sounds = AddGameSounds(config);
  if (options.mode == Mode::Still) {
    // The same seed, language and frames as the screenshot command, so that both show the same picture.
    window.stillScene = options.scene;
    window.stillFrames = kFramesToShowAScene;
  } else if (!options.seed) {
    config.seed = std::random_device{}();  // a player gets fresh randomness every time; --seed repeats a game
  }
  window.startScene = options.startScene;
  window.exitAfterFirstFrame = options.mode == Mode::BenchFirstFrame;
  window.systemLanguage = options.language.empty() && options.mode != Mode::Still;
  window.quickExit = true;
  window.onBack = [](engine::Engine& engine) { return pomrit::PressBackKey(engine); };
  window.applySettings = [](engine::Engine& engine) { pomrit::ApplyPlayerSettings(engine); };
  // A phone pauses the game under a full-screen advert; so does the window under its simulated ones.
  window.holdGame = [](engine::Engine& engine, double seconds) {
    return pomrit::ads::HoldGameUnderAdvert(engine, seconds);
  };
  return sdlfront::RunWindowed(
      std::move(config),
      [](engine::Engine& engine) {
        RegisterAllComponents(engine.registry());
        pomrit::ApplyPlayerSettings(engine);
      },
      window);
}

}  // namespace app
