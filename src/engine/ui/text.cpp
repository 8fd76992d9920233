/*
 * Keeps the new key and at once replaces the words with that key's.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"

namespace engine {

void Text::Say(std::string_view newKey) {
  key.key = std::string(newKey);
  text = engine().Words(newKey);
}

}  // namespace engine
