#include "platform/sdl/host.h"

#include <memory>

#include "platform/posix/posix_storage.h"

namespace sdlfront {

// The settings are a file in the data folder, and the fonts are Debian's.
void PrepareHost(engine::EngineConfig& config) {
  if (!config.storage) config.storage = std::make_shared<posix::PosixStorage>();
}

void WatchEngine(engine::Engine&) {}

void FirstFrameShown(engine::Engine&) {}

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace sdlfront
