#pragma once
// The two fonts every text and emoji sprite is drawn with: Noto Sans CJK JP for text, Noto Color
// Emoji for emoji. SDL_ttf has no fallback between fonts, so text is split into runs first.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

// The colour emoji font is made of bitmaps of this one size; it is opened at it and scaled when drawn.
constexpr int kEmojiFontSize = 109;

struct FontPaths {
  std::filesystem::path text;
  std::filesystem::path emoji;
};

// A path given by the content setting wins, then the environment (POMRIT_TEXT_FONT, POMRIT_EMOJI_FONT),
// then the Debian package locations.
FontPaths FindFonts(std::string_view textSetting = {}, std::string_view emojiSetting = {});

class Fonts {
 public:
  using Log = std::function<void(const std::string&)>;

  // A font that is missing or unreadable is logged, and what it would draw is left out; the game goes on.
  Fonts(const FontPaths& paths, const Log& log) { Open(paths, log); }
  // No fonts until Open (which may run on another thread, while nothing else uses this object).
  Fonts() = default;
  void Open(const FontPaths& paths, const Log& log);

  // The text font set to the pixel size (and drawn bolder when asked), or none.
  TTF_Font* Text(int pixelSize, bool bold = false);
  // The emoji font at kEmojiFontSize, or none.
  TTF_Font* Emoji() { return emoji_.get(); }

 private:
  FontPtr text_;
  FontPtr emoji_;
  int textSize_ = 0;
  bool bold_ = false;
};

}  // namespace sdlfront
