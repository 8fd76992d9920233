/*
 * Switches a layer through its object's own active flag; an inactive ancestor still hides it.
 */
#include "engine/ui/panel.h"

#include "engine/game_object.h"

namespace engine {

void Panel::SetShown(bool shown) {
  gameObject().SetActive(shown);
}

bool Panel::IsShown() const {
  return gameObject().activeInHierarchy();
}

}  // namespace engine
