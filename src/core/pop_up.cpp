/*
 * Shows or hides a panel together with the scale of its window; either handle may be empty, and
 * its half is then skipped.
 */
#include "core/pop_up.h"

#include <functional>

#include "engine/anim/anim.h"

namespace pomrit {

namespace anim = engine::anim;

void PopUp(const engine::ComponentRef<engine::Panel>& panel, const engine::ObjectRef& window) {
  if (panel) panel->Show();
  if (!window) return;
  auto grow = anim::ScaleTo(*window, {1, 1, 1}, kPopUpSeconds);
  // The growth ends once the window is gone or a given panel is hidden; without a panel the window
  // alone decides.
  grow.SetOwner(tween::Owner(
      std::function<bool()>([panel, window] { return window && (!panel || panel->IsShown()); })));
  std::move(grow).Play();
}

void ClosePopUp(const engine::ComponentRef<engine::Panel>& panel, const engine::ObjectRef& window) {
  if (window) window->SetLocalScale({0, 0, 0});
  if (panel) panel->Hide();
}

}  // namespace pomrit
