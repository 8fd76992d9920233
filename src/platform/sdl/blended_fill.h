#pragma once
// A rectangle of one colour blended straight onto the software renderer's own pixels, by the sums the
// renderer blends a fill with: the renderer would do the same, a channel at a time, far slower.

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

// For targets with red, green and blue in the ARGB places (see CanTurnOnto); only pixels inside both
// `rect` and `clip` change.
void BlendedFill(SDL_Surface& target, const SDL_Rect& rect, const SDL_Rect& clip, Uint8 r, Uint8 g, Uint8 b,
                 Uint8 a);

}  // namespace sdlfront
