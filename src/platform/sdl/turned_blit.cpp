#include "platform/sdl/turned_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sdlfront {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Two ARGB pixels mixed, `f` of 256 parts the second: two channels at a time, without carries.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
  const std::uint32_t rb = (((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const std::uint32_t ag =
      ((((p >> 8) & 0xff00ffu) * (256 - f) + ((q >> 8) & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  return rb | (ag << 8);
}

struct Source {
  const std::uint8_t* pixels;
  int pitch, w, h;
  std::uint32_t At(int x, int y) const {
    const bool inside = x >= 0 && y >= 0 && x < w && y < h;
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::uint32_t p =
        reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch)[x];
    // Outside the picture is transparent, of the colour at its edge: a smoothed edge fades out
    // instead of darkening towards black.
    return inside ? p : p & 0x00ffffffu;
  }
};

// Narrows [first, last) to the steps k at which start + k * step lies in [-1, size).
void Meet(double start, double step, int size, double& first, double& last) {
  if (std::fabs(step) < 1e-12) {
    if (start < -1 || start >= size) last = first;
    return;
  }
  double a = (-1 - start) / step, b = (size - start) / step;
  if (a > b) std::swap(a, b);
  first = std::max(first, a);
  last = std::min(last, b);
}

}  // namespace

bool CanTurnOnto(const SDL_Surface& target) {
  const SDL_PixelFormat& f = *target.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0xff0000u && f.Gmask == 0xff00u && f.Bmask == 0xffu &&
         !SDL_MUSTLOCK(&target) && target.pixels;
}

void TurnedBlit(const SDL_Surface& source, const Turn& turn, SDL_Surface& target, const SDL_Rect& clip) {
  const Source src{static_cast<const std::uint8_t*>(source.pixels), source.pitch, source.w, source.h};
  if (src.w < 1 || src.h < 1) return;
  const double rad = turn.degrees * kPi / 180;
  const double c = std::cos(rad), s = std::sin(rad);
  const double w = src.w * turn.scaleX, h = src.h * turn.scaleY;
  const double reachX = (std::fabs(c) * w + std::fabs(s) * h) / 2 + 1;
  const double reachY = (std::fabs(s) * w + std::fabs(c) * h) / 2 + 1;
  // Bounded by the clip before they become ints: a picture drawn far larger than the target is fine.
  const auto within = [](double v, int low, int high) {
    return static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
  };
  const int clipLeft = std::max(clip.x, 0), clipRight = std::min(clip.x + clip.w, target.w);
  const int clipTop = std::max(clip.y, 0), clipBottom = std::min(clip.y + clip.h, target.h);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;
  const int left = within(std::floor(turn.centreX - reachX), clipLeft, clipRight);
  const int right = within(std::ceil(turn.centreX + reachX), clipLeft, clipRight);
  const int top = within(std::floor(turn.centreY - reachY), clipTop, clipBottom);
  const int bottom = within(std::ceil(turn.centreY + reachY), clipTop, clipBottom);
  if (left >= right || top >= bottom) return;

  // Back from an output pixel's centre to the picture (mirrored first, then turned), in 16.16 fixed
  // point with the picture's pixel centres on whole numbers.
  const double fx = turn.flipX ? -1 : 1, fy = turn.flipY ? -1 : 1;
  const double kx = fx / turn.scaleX, ky = fy / turn.scaleY;
  const double du = c * kx, dv = -s * ky;  // one output pixel to the right
  const double ru = s * kx, rv = c * ky;   // one output pixel down
  const double px = left + 0.5 - turn.centreX, py = top + 0.5 - turn.centreY;
  const double u0 = (px * c + py * s) * kx + src.w / 2.0 - 0.5;
  const double v0 = (-px * s + py * c) * ky + src.h / 2.0 - 0.5;
  constexpr double kOne = 65536;
  const auto stepU = static_cast<std::int32_t>(std::lround(du * kOne));
  const auto stepV = static_cast<std::int32_t>(std::lround(dv * kOne));
  const Uint32 mr = turn.r, mg = turn.g, mb = turn.b, ma = turn.a;
  const bool tinted = (mr & mg & mb) != 255, faded = ma != 255;

  for (int y = top; y < bottom; ++y) {
    const double rowU = u0 + ru * (y - top), rowV = v0 + rv * (y - top);
    // Only the stretch of the row that meets the picture (a pixel either side for rounding).
    double first = 0, last = right - left;
    Meet(rowU, du, src.w, first, last);
    Meet(rowV, dv, src.h, first, last);
    if (first >= last) continue;
    const int from = left + std::max(0, static_cast<int>(std::floor(first)) - 1);
    const int to = std::min(right, left + static_cast<int>(std::ceil(last)) + 1);
    auto u = static_cast<std::int32_t>(std::lround((rowU + du * (from - left)) * kOne));
    auto v = static_cast<std::int32_t>(std::lround((rowV + dv * (from - left)) * kOne));
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.pitch);
    for (int x = from; x < to; ++x, u += stepU, v += stepV) {
      const int iu = u >> 16, iv = v >> 16;
      if (iu < -1 || iv < -1 || iu >= src.w || iv >= src.h) continue;
      std::uint32_t p00, p01, p10, p11;
      if (iu >= 0 && iv >= 0 && iu < src.w - 1 && iv < src.h - 1) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(src.pixels + static_cast<std::ptrdiff_t>(iv) * src.pitch);
        const auto* next =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(row) + src.pitch);
        p00 = row[iu];
        p01 = row[iu + 1];
        p10 = next[iu];
        p11 = next[iu + 1];
      } else {
        p00 = src.At(iu, iv);
        p01 = src.At(iu + 1, iv);
        p10 = src.At(iu, iv + 1);
        p11 = src.At(iu + 1, iv + 1);
      }
      if ((p00 | p01 | p10 | p11) >> 24 == 0) continue;  // nothing of the picture here
      const std::uint32_t fu = (static_cast<std::uint32_t>(u) >> 8) & 0xff;
      const std::uint32_t fv = (static_cast<std::uint32_t>(v) >> 8) & 0xff;
      const std::uint32_t px32 = Mix(Mix(p00, p01, fu), Mix(p10, p11, fu), fv);
      Uint32 sa = px32 >> 24, sr = (px32 >> 16) & 0xff, sg = (px32 >> 8) & 0xff, sb = px32 & 0xff;
      if (tinted) {
        sr = sr * mr / 255;
        sg = sg * mg / 255;
        sb = sb * mb / 255;
      }
      if (faded) sa = sa * ma / 255;
      if (sa == 0) continue;
      const std::uint32_t d = out[x - 0];
      if (sa == 255) {
        out[x] = 0xff000000u | sr << 16 | sg << 8 | sb;
        continue;
      }
      // The renderer's blend: the source weighed by its alpha over what is there.
      const Uint32 keep = 255 - sa;
      const Uint32 dr = sr * sa / 255 + keep * ((d >> 16) & 0xff) / 255;
      const Uint32 dg = sg * sa / 255 + keep * ((d >> 8) & 0xff) / 255;
      const Uint32 db = sb * sa / 255 + keep * (d & 0xff) / 255;
      const Uint32 da = sa + keep * (d >> 24) / 255;
      out[x] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

}  // namespace sdlfront
