#pragma once
// A frame's pixels read back for the drawing tests, and how alike two drawings of one scene are when the
// two renderers may place an edge a pixel apart.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/offscreen_frame.h"

namespace sdlfront {

struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  explicit FramePixels(const OffscreenFrame& frame)
      : width(frame.width()), height(frame.height()),
        rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    SDL_RenderReadPixels(frame.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  }
  int At(int x, int y, int channel) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                static_cast<std::size_t>(channel)];
  }
  bool operator==(const FramePixels& other) const { return rgba == other.rgba; }
};

struct Likeness {
  long far = 0;               // pixels with no pixel of the other within one pixel closer than 48 a channel
  double meanDifference = 0;  // per channel, pixel for pixel, of the colours
};

// Compares `drawn` with `reference` over every pixel but the outermost ring.
inline Likeness Compare(const FramePixels& drawn, const FramePixels& reference) {
  Likeness likeness;
  long total = 0;
  for (int y = 1; y < drawn.height - 1; ++y) {
    for (int x = 1; x < drawn.width - 1; ++x) {
      int nearest = 1 << 30;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int d = 0;
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(drawn.At(x, y, c) - reference.At(x + dx, y + dy, c)));
          nearest = std::min(nearest, d);
        }
      }
      if (nearest > 48) ++likeness.far;
      for (int c = 0; c < 3; ++c) total += std::abs(drawn.At(x, y, c) - reference.At(x, y, c));
    }
  }
  likeness.meanDifference =
      static_cast<double>(total) / ((drawn.width - 2.0) * (drawn.height - 2.0) * 3.0);
  return likeness;
}

}  // namespace sdlfront
