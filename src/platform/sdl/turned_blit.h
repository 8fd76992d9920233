#pragma once
// A picture turned by any angle, drawn straight onto the software renderer's own pixels: smoothed as
// the renderer smooths a turned texture, tinted and blended by the same sums, in one pass. The renderer
// itself would turn the picture into a new surface at every draw and blend that on after.

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

struct Turn {
  float centreX = 0, centreY = 0;  // output pixels
  double degrees = 0;              // clockwise on the output, as SDL turns
  bool flipX = false, flipY = false;
  double scaleX = 1, scaleY = 1;   // output pixels per pixel of the source
  Uint8 r = 255, g = 255, b = 255, a = 255;
};

// True for the targets TurnedBlit draws on: 32-bit pixels with red, green and blue in the ARGB places.
bool CanTurnOnto(const SDL_Surface& target);

// `source` is ARGB8888 with straight alpha, drawn at its size times the turn's scale; only pixels inside
// `clip` change, and only they are visited, however large the picture is drawn.
void TurnedBlit(const SDL_Surface& source, const Turn& turn, SDL_Surface& target, const SDL_Rect& clip);

}  // namespace sdlfront
