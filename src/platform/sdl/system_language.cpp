#include "platform/sdl/system_language.h"

#include <SDL.h>

#include <cstring>

namespace sdlfront {

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "en";
  // Only the first choice counts: a Japanese reader who put English first asked for English.
  const bool japanese = locales[0].language && std::strcmp(locales[0].language, "ja") == 0;
  SDL_free(locales);
  return japanese ? "ja" : "en";
}

}  // namespace sdlfront
