#pragma once
// What the rest of the program calls of the SDL front end. This header includes no SDL, so src/app can
// include it freely.
//
//   engine::EngineConfig config;  config.contentDir = ...;  config.dataDir = ...;
//   return sdlfront::RunWindowed(config, [](engine::Engine& e) { app::RegisterAllComponents(e.registry());
//   });

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/game_config.h"
#include "engine/engine_config.h"

namespace engine {
class Engine;
}
namespace synth {
class SoundBank;
}

namespace sdlfront {

struct WindowOptions {
  // Open the window, draw one frame, return 0 (the start-up benchmark).
  bool exitAfterFirstFrame = false;
  // Window size in screen points; 0 fits a portrait window to the screen.
  int width = 0;
  int height = 0;
  // Close by itself after this long (tests); 0 runs until the player closes the window.
  double quitAfterSeconds = 0;
  // Escape or the phone's back key, after the frame's input: the game opens its stage menu here, where
  // the scene has one, and says whether the key had anything to do (a browser's back gesture leaves the
  // page only where it had not). Unset: the key does nothing.
  std::function<bool(engine::Engine&)> onBack;
  std::string title = "ポムリット";
  // Saves one frame of the window as a PNG here (tests, and checking the look on a real renderer): the
  // first frame drawn once captureAfterSeconds of wall time have gone by.
  std::filesystem::path capture;
  double captureAfterSeconds = 0;
  // When the player closes the window: save what is unsaved, then end the process at once instead of
  // tearing down (the sound thread may be rendering a long clip). For the game itself, not for tests.
  bool quickExit = false;
  // Opens on this scene, loaded as the screenshot command loads it, and stops the game's clock after
  // stillFrames frames of 1/60 s each: the window then shows what the screenshot command draws (the
  // browser's pictures are compared with the window's so). Empty: the game as it is played.
  std::string stillScene;
  int stillFrames = 0;
  // Opens on this scene instead of the first, and plays on from it as a player would.
  std::string startScene;
  // Applies the stored settings to the game (language, volumes) when they changed behind its back: a
  // browser's other tab changed them. Unset: they are taken in, and heard from the next scene on.
  std::function<void(engine::Engine&)> applySettings;
  // Start in the system's preferred language; false keeps the config's (--lang).
  bool systemLanguage = true;
  // Asked before each frame with the frame's real seconds: true while something covers the whole game
  // the way a phone's full-screen advert does. A phone pauses the app under it, so the frame then runs
  // with no game time passing (taps and drawing go on) and the game's sound waits. Unset: never.
  std::function<bool(engine::Engine&, double seconds)> holdGame;
  // What the game's clips sound like: the bank the engine's clip catalog was made from. None: silence.
  std::shared_ptr<const synth::SoundBank> sounds;
};

// Builds the engine with the window's sound output and the desktop's services (the fields of `config`
// that say otherwise are replaced), lets `setup` register the game's components, boots it and plays in a
// window until the player closes it. Returns the process exit code (1 with a message on stderr when SDL,
// the window or the first scene fail).
int RunWindowed(engine::EngineConfig config, const std::function<void(engine::Engine&)>& setup,
                const WindowOptions& options = {});

// Draws the engine's current frame with the software renderer, off screen (no X server needed; the
// same frame gives the same pixels every run) and saves it as a 720x1280 PNG. On failure returns false
// and says why in `error`.
bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& file,
                      std::string* error = nullptr);

// Draws the game's icon (the game's "icon" sprite, alone) on a transparent square of `size` pixels and
// saves it as a PNG with its transparency, for the desktop's menus. Fails, saying why in `error`, when
// the game names no icon or its sprite draws nothing (a missing font, say).
bool RenderIcon(const engine::GameConfig& game, const std::filesystem::path& contentDir, int size,
                const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace sdlfront
