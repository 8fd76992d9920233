#pragma once
// The sizes emoji and text are rasterised at. Drawing is sharp when a picture is made at the size it is
// shown, but an object that grows would then be rasterised every frame: sizes are rounded up to steps
// a little apart, so that a growing object is rasterised a few times and is never drawn from a picture
// smaller than its place (only shrunk, by less than a step). Pure functions, no SDL.

#include <algorithm>
#include <cmath>

namespace sdlfront {

// Steps per doubling: a picture is at most 2^(1/6) ≈ 12 % larger than where it is drawn.
inline constexpr int kStepsPerOctave = 6;
// 16 MB a picture: a 2.5 × penguin on a 3 × phone is drawn from it a little enlarged.
inline constexpr int kLargestRaster = 2048;

// The smallest step at or above `pixels` (a picture's side), up to kLargestRaster. Exact below 16 pixels,
// where a step would be less than a pixel.
inline int PixelStep(float pixels) {
  if (!(pixels > 1)) return 1;  // NaN too
  if (pixels >= kLargestRaster) return kLargestRaster;
  if (pixels <= 16) return static_cast<int>(std::ceil(pixels - 1e-3f));
  const float steps = std::ceil(std::log2(pixels / 16.0f) * kStepsPerOctave - 1e-3f);
  const float step = 16.0f * std::exp2(steps / kStepsPerOctave);
  return std::min(kLargestRaster, static_cast<int>(std::ceil(step - 1e-3f)));
}

// Scales past these (content gone wrong) are drawn as if at them.
inline constexpr float kSmallestScale = 1.0f / 4096, kLargestScale = 4096;

// The step at or above a scale factor, 1 included: a text drawn at its own size is rasterised at it.
inline float ScaleStep(float scale) {
  if (!(scale > 0)) return 1;  // NaN too
  scale = std::clamp(scale, kSmallestScale, kLargestScale);
  const float steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f);
  return std::exp2(steps / kStepsPerOctave);
}

}  // namespace sdlfront
