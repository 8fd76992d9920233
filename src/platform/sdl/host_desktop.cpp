#include "platform/sdl/host.h"

namespace sdlfront {

// The settings store writes its own file, and the fonts are Debian's: nothing to prepare.
void PrepareHost(engine::EngineConfig&) {}

void WatchEngine(engine::Engine&) {}

void FirstFrameShown(engine::Engine&) {}

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace sdlfront
