#include "app/register_components.h"

#include "ads/register_ads.h"
#include "core/register_core_components.h"
#include "engine/component_registry.h"
#include "frontend/register_frontend.h"
#include "stages/register_stage_components.h"

namespace app {

// The engine's own screen and audio components are known to every registry from the start.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
  pomrit::RegisterCoreComponents(registry);
  pomrit::RegisterStageComponents(registry);
  pomrit::RegisterFrontendComponents(registry);
  pomrit::RegisterAdsComponents(registry);
}

}  // namespace app
