#pragma once

// Easing curves: each maps progress 0..1 to eased progress 0..1 (f(0) = 0, f(1) = 1, never leaving 0..1,
// so a punch or a path can never be pushed past its own ends by the curve).

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace tween {

enum class Ease : unsigned char {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
};

// What a tween uses when its caller names no easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Inline: the runner's per-frame walk calls it for every tween.
inline float Evaluate(Ease ease, float t) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(t * std::numbers::pi_v<float>));
  }
  return t;
}

// "OutCubic" -> Ease::OutCubic; for easings named in content files.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tween
