#pragma once
// The few things the desktop and the browser do differently around the game in a window. The desktop's
// are in host_desktop.cpp, the browser's in platform/web/host_web.cpp; the build takes one of them.

#include <functional>
#include <future>

#include "engine/engine_config.h"

namespace engine {
class Engine;
}

namespace sdlfront {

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
void WatchEngine(engine::Engine& engine);

// The first frame is on the screen.
void FirstFrameShown(engine::Engine& engine);

// Calls `frame` once a frame until it returns false. The desktop returns after the last frame; the
// browser returns at once and the page calls the frames.
void RunFrames(std::function<bool()> frame);

}  // namespace sdlfront
