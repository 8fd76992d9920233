#pragma once
// White masks of the rounded shapes (rounded rectangles, ellipses) at a given pixel size, with a soft
// one-pixel rim: the painter turns a steady shape into one of these once and then only copies it.

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

// Room around the shape inside the mask, so that its soft rim is not cut off.
constexpr int kShapeMaskPad = 1;

// A shape of `width` x `height` pixels whose corners are ellipses of radii rx, ry (an ellipse when they
// are half the sides), in a surface kShapeMaskPad larger on every side; alpha is the coverage.
SurfacePtr ShapeMask(int width, int height, float rx, float ry);

// A large rectangle of the surface in which every pixel is wholly opaque (the body of a rounded shape
// between its corners, the solid middle of a picture), found from its most opaque row; empty when the
// surface has no alpha or no such part. A renderer that blends on the CPU can copy or fill that part
// instead of blending it.
SDL_Rect OpaqueBand(const SDL_Surface& surface);

}  // namespace sdlfront
