#pragma once
// Colour helpers for the pictures that stage reactions fade in and out.

#include "engine/anim/anim.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "tween/tween.h"

namespace pomrit {

namespace anim = engine::anim;

// White at the given opacity, the colour a fade-in starts from.
inline void SetImageWhite(engine::GameObject& object, float alpha) {
  if (auto* image = object.GetComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, alpha};
}

// Fades the object's picture; an object without one just lets the time pass.
inline tween::Tween Fade(engine::GameObject& object, float alpha, double duration) {
  if (auto* image = object.GetComponent<engine::Image>()) return anim::FadeImage(*image, alpha, duration);
  return tween::To(tween::Getter<float>{}, tween::Setter<float>{}, alpha, duration);
}

}  // namespace pomrit
