#pragma once

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// Every stage's components, its names on the shared stage controller and game-over presenter, and its
// drop actions. Runs after the core components are registered (stages extend them).
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
