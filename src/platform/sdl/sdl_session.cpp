/*
 * Brings up the SDL subsystems that are not yet running, then SDL_ttf, and on destruction undoes
 * just what it started; failure leaves a message instead of throwing.
 */
#include "platform/sdl/sdl_session.h"

namespace sdlfront {

SdlSession::SdlSession(Uint32 subsystems, const std::string& videoDriver) {
  // Touch and mouse each arrive once: SDL must not imitate one with the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 missing = subsystems & ~SDL_WasInit(subsystems);
  if (missing != 0) {
    const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied, because setting the hint below frees the string SDL returned.
    const std::string restore = previous ? previous : "";
    if (!videoDriver.empty() && (missing & SDL_INIT_VIDEO))
      SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
    const int failed = SDL_InitSubSystem(missing);
    // Restored before the result is checked, so a failed start also leaves the hint as it was.
    if (!videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, previous ? restore.c_str() : nullptr);
    if (failed != 0) {
      error_ = std::string("SDL could not start: ") + SDL_GetError();
      return;
    }
    // Recorded before SDL_ttf starts, so the destructor still shuts these down if that fails.
    started_ = missing;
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
  if (started_ != 0) SDL_QuitSubSystem(started_);
}

}  // namespace sdlfront
