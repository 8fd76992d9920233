#pragma once
// A text drawn inside its object's rectangle.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  Color color{0, 0, 0, 1};
  float size = 32;               // font size in canvas units
  std::string align = "center";  // "left", "center" or "right"
  bool bold = false;
  bool raycastTarget = false;  // texts let the pointer through unless asked
};

}  // namespace engine
