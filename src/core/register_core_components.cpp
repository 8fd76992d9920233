/*
 * Gathers the core modules' registration functions behind one call, so its caller needs neither
 * their headers nor their component types.
 */
#include "core/register_core_components.h"

#include "core/drag_and_drop.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/item_get.h"
#include "core/scene_widgets.h"

namespace pomrit {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  RegisterGameManager(registry);
  RegisterGameOverManager(registry);
  RegisterItemComponents(registry);
  RegisterDragAndDrop(registry);
  RegisterSceneWidgets(registry);
}

}  // namespace pomrit
