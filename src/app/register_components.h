#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

// Every component type the game's content may name, from every module. The one place that knows
// them all: static libraries drop objects nobody references, so nothing registers itself.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace app
