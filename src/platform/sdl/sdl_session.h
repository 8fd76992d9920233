#pragma once
// SDL subsystems and SDL_ttf started for the lifetime of the object. Subsystems that were already
// running (a screenshot taken while a window is open) are left as they were.

#include <string>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

class SdlSession {
 public:
  // videoDriver: empty for SDL's choice, "offscreen" for drawing with no display.
  explicit SdlSession(Uint32 subsystems, const std::string& videoDriver = {});
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  Uint32 started_ = 0;
  bool ttf_ = false;
  std::string error_;
};

}  // namespace sdlfront
