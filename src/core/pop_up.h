#pragma once
// A panel's window popping up from scale 0 to 1 in 0.2 s. The animation lives only while the panel is
// shown: closing the panel half-way stops it, so the next opening pops up from nothing again.

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace pomrit {

inline constexpr double kPopUpSeconds = 0.2;

void PopUp(const engine::ComponentRef<engine::Panel>& panel, const engine::ObjectRef& window);

// Hides the panel and shrinks its window back to nothing, ready for the next PopUp.
void ClosePopUp(const engine::ComponentRef<engine::Panel>& panel, const engine::ObjectRef& window);

}  // namespace pomrit
