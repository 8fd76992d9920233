#pragma once

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// Everything of stage play that the scene content may name.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
