#pragma once
// Where an emoji's picture is: content/emoji/ holds one SVG per emoji the game shows, named by its
// code points (scripts/emoji-svgs.py cuts them from the Noto set). Pure functions, no SDL.

#include <string>
#include <string_view>

namespace sdlfront {

// The folder under the content folder.
inline constexpr const char* kEmojiFolder = "emoji";

// "1F427" for 🐧, "0031-20E3" for 1️⃣: the code points in upper-case hex, at least four digits, joined
// by '-', without U+FE0F (written or not, the picture is the same). Empty for an empty or broken string.
std::string EmojiFileName(std::string_view emoji);

// The Noto pictures are square; the colour emoji font they replace drew each emoji in a cell this much
// wider than tall (136 × 128 pixels at its size of 109), and emoji keep the room they had beside text
// and in their rectangles.
inline constexpr float kEmojiCellWidth = 136.0f / 128.0f;
// A cluster's advance and its picture's side, in multiples of the text's pixel size.
inline constexpr float kEmojiAdvance = 136.0f / 109.0f;
inline constexpr float kEmojiSide = 128.0f / 109.0f;

}  // namespace sdlfront
