#pragma once

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// The advert components and the SDK's host.
void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
