#pragma once
// A picture on the screen, filling its object's rectangle.
//
// `sprite` says what is drawn: "emoji:🐧" (a colour emoji scaled to the rectangle), "svg:art/x.svg"
// (a file under content/), "rect", "round" (a rounded rectangle of `radius`), "circle", or "" (nothing
// drawn: an invisible tap area). The colour tints it; its alpha fades it.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Image : public Component {
 public:
  Color color;
  std::string sprite;
  float radius = 24;
  // Hit by the pointer (even when fully transparent or drawing nothing).
  bool raycastTarget = true;
};

}  // namespace engine
