#pragma once
// SDL, SDL_ttf and SDL_image started for the lifetime of the object, and stopped in reverse order.

#include <string>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

class SdlSession {
 public:
  // videoDriver: empty for SDL's choice, "offscreen" for drawing with no display.
  SdlSession(Uint32 subsystems, const std::string& videoDriver = {});
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  bool ttf_ = false;
  std::string error_;
};

}  // namespace sdlfront
