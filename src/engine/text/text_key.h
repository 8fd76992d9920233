#pragma once
// A field that names an entry of the text tables ("title.start"); the scene check refuses a key that
// some language lacks.

#include <string>

namespace engine {

struct TextKey {
  std::string key;
  bool empty() const { return key.empty(); }
};

}  // namespace engine
