#pragma once
// What the rest of the program calls of the SDL front end. This header includes no SDL and no engine
// header, so src/app can include it freely.

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace sdlfront {

struct WindowOptions {
  // Open the window, draw one frame, return 0 (the start-up benchmark).
  bool exitAfterFirstFrame = false;
};

// Plays the booted engine in a window until the player closes it. Returns the process exit code.
int RunWindowed(engine::Engine& engine, const WindowOptions& options = {});

// Draws the engine's current frame with the software renderer, off screen (no X server needed; the
// same frame gives the same pixels every run) and saves it as a PNG. On failure returns false and
// says why in `error`.
bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace sdlfront
