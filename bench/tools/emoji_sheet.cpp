// A contact sheet of the game's emoji: each one as the colour emoji font draws it (left) beside its
// SVG picture from content/emoji (right), at the font's own size, with its file name under the pair.
// Used to see that the pictures are the design the game always had.
//   emoji_sheet CONTENT_DIR EMOJI_FONT TEXT_FONT OUT.png

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFontSize = 109;  // the colour font's one bitmap size: 136 × 128 pixels a cell
constexpr int kSide = 128;
constexpr int kColumns = 6;
constexpr int kCellWidth = 300, kCellHeight = 170;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The emoji a file name stands for, written as the content writes it: U+FE0F after a first character
// from below the pictograph planes, so that the font draws it as an emoji.
std::string EmojiOf(const std::string& name) {
  std::string text;
  std::size_t pos = 0;
  bool first = true;
  while (pos < name.size()) {
    const std::size_t dash = name.find('-', pos);
    const char32_t c = static_cast<char32_t>(std::stoul(name.substr(pos, dash - pos), nullptr, 16));
    AppendUtf8(text, c);
    if (first && c < 0x1F000) AppendUtf8(text, 0xFE0F);
    first = false;
    if (dash == std::string::npos) break;
    pos = dash + 1;
  }
  return text;
}

void Blit(SDL_Surface* from, SDL_Surface* onto, int x, int y) {
  if (!from) return;
  SDL_Rect to{x, y, from->w, from->h};
  SDL_BlitSurface(from, nullptr, onto, &to);
  SDL_FreeSurface(from);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: emoji_sheet CONTENT_DIR EMOJI_FONT TEXT_FONT OUT.png\n");
    return 2;
  }
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  TTF_Font* emojiFont = TTF_OpenFont(argv[2], kFontSize);
  TTF_Font* textFont = TTF_OpenFont(argv[3], 18);
  if (!emojiFont || !textFont) {
    std::fprintf(stderr, "emoji_sheet: %s\n", TTF_GetError());
    return 1;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(argv[1]) / "emoji")) {
    if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCellWidth, rows * kCellHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xE8, 0xEC, 0xF0));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int x = static_cast<int>(i % kColumns) * kCellWidth, y = static_cast<int>(i / kColumns) * kCellHeight;
    const std::string emoji = EmojiOf(names[i]);
    Blit(TTF_RenderUTF8_Blended(emojiFont, emoji.c_str(), SDL_Color{255, 255, 255, 255}), sheet, x + 8, y + 6);
    const std::string file = std::string(argv[1]) + "/emoji/" + names[i] + ".svg";
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      Blit(IMG_LoadSizedSVG_RW(rw, kSide, kSide), sheet, x + 8 + 136 + 8, y + 6);
      SDL_RWclose(rw);
    }
    Blit(TTF_RenderUTF8_Blended(textFont, names[i].c_str(), SDL_Color{40, 40, 40, 255}), sheet, x + 8,
         y + 6 + kSide + 4);
  }
  const int saved = IMG_SavePNG(sheet, argv[4]);
  SDL_FreeSurface(sheet);
  return saved == 0 ? 0 : 1;
}
