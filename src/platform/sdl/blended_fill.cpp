#include "platform/sdl/blended_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sdlfront {
namespace {

// x / 255 for x up to 255 * 255, without a division.
inline std::uint32_t Div255(std::uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// The same for two such numbers at once, in the low 16 bits of each half: no carry crosses over.
inline std::uint32_t Div255Pair(std::uint32_t x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Four pixels at a time where the compiler has vectors for it (both g++ and clang, any target).
using Four = std::uint32_t __attribute__((vector_size(16)));

inline Four Div255Pair(Four x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

}  // namespace

void BlendedFill(SDL_Surface& target, const SDL_Rect& rect, const SDL_Rect& clip, Uint8 r, Uint8 g, Uint8 b,
                 Uint8 a) {
  const int left = std::max({rect.x, clip.x, 0});
  const int top = std::max({rect.y, clip.y, 0});
  const int right = std::min({rect.x + rect.w, clip.x + clip.w, target.w});
  const int bottom = std::min({rect.y + rect.h, clip.y + clip.h, target.h});
  if (left >= right || top >= bottom || a == 0) return;
  // The colour weighed by its alpha, and what is left of the pixel under it.
  const std::uint32_t pr = Div255(std::uint32_t{r} * a), pg = Div255(std::uint32_t{g} * a),
                      pb = Div255(std::uint32_t{b} * a), keep = 255u - a;
  // Red and blue in one word, alpha and green in another, each channel in 16 bits of room.
  const std::uint32_t addRb = pr << 16 | pb, addAg = std::uint32_t{a} << 16 | pg;
  for (int y = top; y < bottom; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.pitch);
    int x = left;
    for (; x + 4 <= right; x += 4) {
      Four d;
      std::memcpy(&d, out + x, sizeof d);
      const Four rb = addRb + Div255Pair((d & 0x00ff00ffu) * keep);
      const Four ag = addAg + Div255Pair(((d >> 8) & 0x00ff00ffu) * keep);
      const Four blended = ag << 8 | rb;
      std::memcpy(out + x, &blended, sizeof blended);
    }
    for (; x < right; ++x) {
      const std::uint32_t d = out[x];
      const std::uint32_t rb = addRb + Div255Pair((d & 0x00ff00ffu) * keep);
      const std::uint32_t ag = addAg + Div255Pair(((d >> 8) & 0x00ff00ffu) * keep);
      out[x] = ag << 8 | rb;
    }
  }
}

}  // namespace sdlfront
