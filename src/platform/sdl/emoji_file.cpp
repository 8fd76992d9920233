/*
 * Turns an emoji's UTF-8 bytes into its picture's name, one decoded code point at a time.
 */
#include "platform/sdl/emoji_file.h"

#include "platform/sdl/text_layout.h"

namespace sdlfront {

std::string EmojiFileName(std::string_view emoji) {
  constexpr char32_t kEmojiPresentation = 0xFE0F, kReplacement = 0xFFFD;
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  std::size_t pos = 0;
  while (pos < emoji.size()) {
    const char32_t c = DecodeUtf8(emoji, pos);
    if (c == kReplacement) return {};
    if (c == kEmojiPresentation) continue;
    if (!name.empty()) name.push_back('-');
    // Starts at four digits and grows while higher bits remain: 0x1F427 >> 16 is 1, so it takes
    // five.
    int digits = 4;
    while (digits < 8 && (c >> (4 * digits)) != 0) ++digits;
    for (int d = digits - 1; d >= 0; --d) name.push_back(kHex[(c >> (4 * d)) & 0xF]);
  }
  return name;
}

}  // namespace sdlfront
