/*
 * Finds the text font's path, opens it and hands it out at the size and weight asked for. One
 * TTF_Font serves every request, so Text changes that shared object and remembers its last size
 * and style to skip calls that would change nothing.
 */
#include "platform/sdl/fonts.h"

#include <cstdlib>
#include <system_error>

namespace sdlfront {
namespace {

constexpr const char* kDebianTextFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kJapaneseFace = 0;  // face 0 of the collection is the JP variant

std::filesystem::path Pick(std::string_view setting, const char* envName, const char* debianPath) {
  if (!setting.empty()) return std::filesystem::path(setting);
  // An environment variable set to an empty string counts as unset.
  if (const char* env = std::getenv(envName); env && *env) return env;
  return debianPath;
}

FontPtr OpenFont(const std::filesystem::path& path, int size, long face, const char* what,
                 const Fonts::Log& log) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    log(std::string("font missing: the ") + what + " font was not found at " + path.string() +
        " (install the Debian package or set its path); " + what + " will not be drawn");
    return nullptr;
  }
  FontPtr font(TTF_OpenFontIndex(path.string().c_str(), size, face));
  if (!font) {
    log(std::string("font unreadable: ") + path.string() + ": " + TTF_GetError() + "; " + what +
        " will not be drawn");
  }
  return font;
}

}  // namespace

FontPaths FindFonts(std::string_view textSetting) {
  return {Pick(textSetting, "POMRIT_TEXT_FONT", kDebianTextFont)};
}

void Fonts::Open(const FontPaths& paths, const Log& log) {
  paths_ = paths;
  // Must be the size OpenFont is given, as Text skips TTF_SetFontSize when the request equals it.
  textSize_ = 32;
  text_ = OpenFont(paths.text, textSize_, kJapaneseFace, "text", log);
}

TTF_Font* Fonts::Text(int pixelSize, bool bold) {
  if (!text_) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  // The new size is recorded only on success, so a failed change is tried again when next asked
  // for.
  if (pixelSize != textSize_ && TTF_SetFontSize(text_.get(), pixelSize) == 0) textSize_ = pixelSize;
  if (bold != bold_) {
    TTF_SetFontStyle(text_.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = bold;
  }
  return text_.get();
}

}  // namespace sdlfront
