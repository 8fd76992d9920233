#include "platform/sdl/sdl_session.h"

namespace sdlfront {

SdlSession::SdlSession(Uint32 subsystems, const std::string& videoDriver) {
  if (!videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
  // Touch and mouse each arrive once: SDL must not imitate one with the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(subsystems) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  ok_ = true;
}

SdlSession::~SdlSession() {
  if (ttf_) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace sdlfront
