#pragma once
// A text drawn inside its object's rectangle.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/text/text_key.h"

namespace engine {

class Text : public Component {
 public:
  // The words shown. With a key they come from the text table of the language played, and change
  // with it.
  std::string text;
  TextKey key;
  Color color{0, 0, 0, 1};
  float size = 32;               // font size in canvas units
  std::string align = "center";  // "left", "center" or "right"
  bool bold = false;
  bool raycastTarget = false;  // texts let the pointer through unless asked

  // Shows the words of `key` from now on, in every language.
  void Say(std::string_view newKey);
};

}  // namespace engine
