#pragma once

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// Every component of the title, stage select and how-to-play scenes, and the persistent ones.
void RegisterFrontendComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
