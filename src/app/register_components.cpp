#include "app/register_components.h"

#include "engine/component_registry.h"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  // The engine's own screen and audio components are known to every registry from the start.
  (void)registry;
}

}  // namespace app
