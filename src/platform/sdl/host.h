#pragma once
// The few things the desktop and the browser do differently around the game in a window. The desktop's
// are in host_desktop.cpp, the browser's in platform/web/host_web.cpp; the build takes one of them.

#include <functional>
#include <future>
#include <memory>

#include "engine/engine_config.h"

namespace engine {
class Engine;
}

namespace sdlfront {

class DesktopServices;

// How work that may go to another thread is started: the browser build has no threads, so there it
// waits until its result is wanted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch kAside = std::launch::deferred;
#else
inline constexpr std::launch kAside = std::launch::async;
#endif

// Before the engine exists: where the fonts are, the platform's storage (when none is given), and the
// stored progress put where the store reads it.
void PrepareHost(engine::EngineConfig& config);

// After boot: every value the store writes is kept where the host keeps progress, at once, and the
// page hears of scene changes.
// `settingsChanged` applies the store's values to the game again (the language, the volumes) after the
// browser took in another tab's.
void WatchEngine(engine::Engine& engine, std::function<void(engine::Engine&)> settingsChanged);

// The first frame is on the screen.
void FirstFrameShown(engine::Engine& engine);

// The share sheet, the browser and the network as this platform has them.
std::shared_ptr<DesktopServices> MakeServices();

// True once after the drawing context was lost and given back (a phone's browser drops it under memory
// pressure): the renderer and every texture must be made again.
bool TakeRendererLost();

// True once after the browser's back gesture, which the game takes as its back key.
bool TakeBrowserBack();

// The back key was pressed, and the game had (`used`) or had not anything to do with it.
void BackHandled(bool used);

// Calls `frame` once a frame until it returns false. The desktop returns after the last frame; the
// browser returns at once and the page calls the frames.
void RunFrames(std::function<bool()> frame);

}  // namespace sdlfront
