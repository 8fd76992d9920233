// The desktop's icon, drawn by the game's own painter from the game's own sprite, so the menu shows the
// same penguin the stages do.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_front.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

// The sprite's share of the square: desktops draw icons edge to edge, so the margin is what keeps the
// penguin's outline off the square's edges.
constexpr float kFill = 0.94f;
// Canvas units across the square; any number would do, the painter scales to the output.
constexpr float kUnits = 100;

std::string Setting(const engine::GameConfig& game, const std::string& key) {
  const auto it = game.settings.find(key);
  return it == game.settings.end() ? std::string() : it->second;
}

// The renderer blends onto the cleared square as onto black (colour times alpha); dividing by the alpha
// gives the sprite's own colours back, so that the edges do not darken on a light menu.
void UndoBlackBehind(SDL_Surface& pixels) {
  auto* bytes = static_cast<Uint8*>(pixels.pixels);
  for (int y = 0; y < pixels.h; ++y) {
    Uint8* p = bytes + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
    for (int x = 0; x < pixels.w; ++x, p += 4) {
      const int a = p[3];
      if (a == 0 || a == 255) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
  }
}

bool DrewSomething(const SDL_Surface& pixels) {
  const auto* bytes = static_cast<const Uint8*>(pixels.pixels);
  for (int y = 0; y < pixels.h; ++y) {
    const Uint8* p = bytes + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
    for (int x = 0; x < pixels.w; ++x, p += 4) {
      if (p[3] != 0) return true;
    }
  }
  return false;
}

}  // namespace

bool RenderIcon(const engine::GameConfig& game, const std::filesystem::path& contentDir, int size,
                const std::filesystem::path& file, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (game.icon.empty()) return fail("game.json names no \"icon\" sprite to draw the icon from");
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  if (!session.ok()) return fail(session.error());
  OffscreenFrame frame(size, size);
  if (!frame.ok()) return fail(frame.error());

  std::vector<std::string> problems;
  const Painter::Log log = [&problems](const std::string& message) { problems.push_back(message); };
  Fonts fonts(FindFonts(Setting(game, "font.text")), log);
  Painter painter(frame.renderer(), fonts, contentDir, log);
  painter.DrawOnto(frame.surface());
  // The canvas centred on the square, kUnits across it.
  Viewport view;
  view.scale = static_cast<float>(size) / kUnits;
  view.left = static_cast<float>(size) / 2 - kCanvasWidth / 2 * view.scale;
  view.top = static_cast<float>(size) / 2 - kCanvasHeight / 2 * view.scale;
  view.outputWidth = size;
  view.outputHeight = size;
  painter.BeginFrame(view);
  SDL_SetRenderDrawBlendMode(frame.renderer(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(frame.renderer(), 0, 0, 0, 0);
  SDL_RenderClear(frame.renderer());
  SDL_SetRenderDrawBlendMode(frame.renderer(), SDL_BLENDMODE_BLEND);
  painter.Sprite(Placement{}, game.icon, kUnits * kFill, kUnits * kFill, 0, Rgba{});
  SDL_RenderPresent(frame.renderer());

  SDL_Surface& pixels = *frame.surface();
  if (!DrewSomething(pixels)) {
    std::string why = "the icon sprite \"" + game.icon + "\" drew nothing";
    for (const std::string& problem : problems) why += "\n" + problem;
    return fail(why);
  }
  UndoBlackBehind(pixels);
  std::string why;
  return SavePng(pixels, file, &why) || fail(why);
}

}  // namespace sdlfront
