#pragma once
// What a scene's content draws, read from its definition before the scene is built: every Image and
// Text of its objects (hidden ones too) and of its templates, with the sizes they have in the file. A
// window reads this while the fader covers the screen, to make the scene's pictures before its first
// frame. Code may move, grow or rewrite things once the scene runs: this is what the file says.

#include <string>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/math.h"

namespace engine {

// Where a picture or text sits, as far as its size on the screen goes: the product of its own and its
// parents' scales, and the sum of their turns about z (degrees).
struct DrawnScale {
  float x = 1, y = 1;
  float rotation = 0;
};

struct PictureUse {
  std::string sprite;
  Vec2 size;
  float radius = 0;
  DrawnScale scale;
};

struct TextUse {
  std::string text;
  std::string key;  // words of the text tables, in place of `text` when set
  Vec2 box;
  float size = 0;
  bool bold = false;
  DrawnScale scale;
};

struct ScenePictures {
  std::vector<PictureUse> pictures;
  std::vector<TextUse> texts;
};

ScenePictures PicturesOf(const SceneDef& scene);

}  // namespace engine
