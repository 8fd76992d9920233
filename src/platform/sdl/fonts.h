#pragma once
// The font every text is drawn with: Noto Sans CJK JP. Emoji, inside texts too, are pictures of their
// own (content/emoji), so text is split into runs first.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

struct FontPaths {
  std::filesystem::path text;
};

// A path given by the content setting wins, then the environment (POMRIT_TEXT_FONT), then the Debian
// package's location.
FontPaths FindFonts(std::string_view textSetting = {});

class Fonts {
 public:
  using Log = std::function<void(const std::string&)>;

  // A font that is missing or unreadable is logged, and the text is left out; the game goes on.
  Fonts(const FontPaths& paths, const Log& log) { Open(paths, log); }
  // No fonts until Open (which may run on another thread, while nothing else uses this object).
  Fonts() = default;
  void Open(const FontPaths& paths, const Log& log);

  // The text font set to the pixel size (and drawn bolder when asked), or none.
  TTF_Font* Text(int pixelSize, bool bold = false);
  // Where the fonts were opened from (another thread opens its own from there).
  const FontPaths& paths() const { return paths_; }

 private:
  FontPaths paths_;
  FontPtr text_;
  int textSize_ = 0;
  bool bold_ = false;
};

}  // namespace sdlfront
