#include "platform/sdl/shape_mask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

namespace {

// The longest run of wholly opaque pixels in a row: [begin, end).
void OpaqueRun(const SDL_Surface& surface, int y, int& begin, int& end) {
  const Uint32 mask = surface.format->Amask;
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * surface.pitch);
  begin = end = 0;
  for (int x = 0; x < surface.w;) {
    if ((row[x] & mask) != mask) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < surface.w && (row[x] & mask) == mask) ++x;
    if (x - start > end - begin) {
      begin = start;
      end = x;
    }
  }
}

}  // namespace

SDL_Rect OpaqueBand(const SDL_Surface& surface) {
  SDL_Rect band{0, 0, 0, 0};
  if (surface.format->BytesPerPixel != 4 || surface.format->Amask == 0 || !surface.pixels) return band;
  if (SDL_MUSTLOCK(&surface)) return band;
  std::vector<int> begins(static_cast<std::size_t>(surface.h)), ends(begins.size());
  int widest = -1;
  for (int y = 0; y < surface.h; ++y) {
    OpaqueRun(surface, y, begins[static_cast<std::size_t>(y)], ends[static_cast<std::size_t>(y)]);
    const auto i = static_cast<std::size_t>(y);
    if (widest < 0 || ends[i] - begins[i] >
                          ends[static_cast<std::size_t>(widest)] - begins[static_cast<std::size_t>(widest)])
      widest = y;
  }
  if (widest < 0) return band;
  // Grow from the widest row up or down, a row at a time, while the rectangle gains area.
  int left = begins[static_cast<std::size_t>(widest)], right = ends[static_cast<std::size_t>(widest)];
  int top = widest, bottom = widest + 1;
  const auto span = [&](int y, int& l, int& r) {
    l = std::max(left, begins[static_cast<std::size_t>(y)]);
    r = std::min(right, ends[static_cast<std::size_t>(y)]);
    return std::max(0, r - l);
  };
  for (;;) {
    const long area = static_cast<long>(right - left) * (bottom - top);
    int upL = 0, upR = 0, downL = 0, downR = 0;
    const long up = top > 0 ? static_cast<long>(span(top - 1, upL, upR)) * (bottom - top + 1) : -1;
    const long down =
        bottom < surface.h ? static_cast<long>(span(bottom, downL, downR)) * (bottom - top + 1) : -1;
    if (std::max(up, down) < area) break;
    if (up >= down) {
      --top;
      left = upL, right = upR;
    } else {
      ++bottom;
      left = downL, right = downR;
    }
  }
  // A sliver is not worth drawing in five pieces.
  if (static_cast<long>(right - left) * (bottom - top) * 4 < static_cast<long>(surface.w) * surface.h)
    return band;
  band = {left, top, right - left, bottom - top};
  return band;
}

}  // namespace sdlfront
