#include "platform/sdl/shape_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdlfront {

SurfacePtr ShapeMask(int width, int height, float rx, float ry) {
  const int w = width + 2 * kShapeMaskPad, h = height + 2 * kShapeMaskPad;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
  rx = std::clamp(rx, 0.0f, hw);
  ry = std::clamp(ry, 0.0f, hh);
  const float rmin = std::min(rx, ry);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* texel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    // Distances from the centre to the pixel's centre, folded into one quadrant.
    const float py = std::fabs(static_cast<float>(y - kShapeMaskPad) + 0.5f - hh);
    for (int x = 0; x < w; ++x, texel += 4) {
      const float px = std::fabs(static_cast<float>(x - kShapeMaskPad) + 0.5f - hw);
      // Signed distance to the edge in pixels (negative inside): the straight sides, or the corner's
      // ellipse measured as a circle of its smaller radius.
      float d;
      const float cx = px - (hw - rx), cy = py - (hh - ry);
      if (cx > 0 && cy > 0 && rmin > 0) {
        const float u = cx / rx, v = cy / ry;
        d = (std::sqrt(u * u + v * v) - 1) * rmin;
      } else {
        d = std::max(px - hw, py - hh);
      }
      texel[0] = texel[1] = texel[2] = 255;
      texel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
    }
  }
  return surface;
}

}  // namespace sdlfront
