#pragma once

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// Every stage script the scene content may name.
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
