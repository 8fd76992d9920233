#include "platform/sdl/host.h"

#include <memory>

#include "platform/posix/posix_storage.h"
#include "platform/sdl/desktop_services.h"

namespace sdlfront {

// The settings are a file in the data folder, and the fonts are Debian's.
void PrepareHost(engine::EngineConfig& config) {
  if (!config.storage) config.storage = std::make_shared<posix::PosixStorage>();
}

void WatchEngine(engine::Engine&, std::function<void(engine::Engine&)>) {}

void FirstFrameShown(engine::Engine&) {}

std::shared_ptr<DesktopServices> MakeServices() {
  return std::make_shared<DesktopServices>();
}

// SDL makes a lost device good itself where it reports one (SDL_RENDER_DEVICE_RESET).
bool TakeRendererLost() {
  return false;
}

bool TakeBrowserBack() {
  return false;
}

// Escape with nothing to do does nothing.
void BackHandled(bool) {}

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace sdlfront
