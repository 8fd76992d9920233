// The phone's back key (Escape in the window) inside a stage: it closes the pop-up on top (menu, hint,
// answer, got-item dialog), and opens the menu only when nothing is open. The clear and game-over
// panels are where a stage ends; they keep their place and their own buttons, and the key leaves them.

#include <algorithm>
#include <vector>

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/item_get.h"
#include "core/pop_up.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace pomrit {

namespace {

struct OpenPanel {
  engine::ComponentRef<engine::Panel> panel;
  engine::ObjectRef window;  // none: an end panel, which the key leaves alone
};

void Consider(std::vector<OpenPanel>& open, const engine::ComponentRef<engine::Panel>& panel,
              const engine::ObjectRef& window) {
  if (panel && panel->IsShown()) open.push_back({panel, window});
}

}  // namespace

void GameManager::BackKey() {
  std::vector<OpenPanel> open;
  Consider(open, CanvasClear, {});
  for (GameOverManager* presenter : engine().FindObjectsOfType<GameOverManager>(true)) {
    Consider(open, presenter->OverCanvas, {});
  }
  Consider(open, CanvasMenu, ImageMenu);
  Consider(open, CanvasHint, ImageHint);
  Consider(open, CanvasAnswer, ImageAnswer);
  for (DialogManager* dialog : engine().FindObjectsOfType<DialogManager>(true)) {
    Consider(open, dialog->DialogCanvas, dialog->ImageDialog);
  }
  if (open.empty()) {
    MenuButton();
    return;
  }
  // The one drawn last is on top: the highest layer order and, among equals, the later in the scene's
  // hierarchy. The draw list knows both, whatever kind of pop-up each one is.
  const std::vector<engine::GameObject*>& drawn = engine().DrawList();
  const auto place = [&drawn](const OpenPanel& p) {
    const auto at = std::find(drawn.begin(), drawn.end(), &p.panel->gameObject());
    return at == drawn.end() ? -1 : at - drawn.begin();
  };
  const OpenPanel* top = &open.front();
  for (const OpenPanel& p : open) {
    if (place(p) > place(*top)) top = &p;
  }
  if (!top->window) return;
  Sound(Sfx::Button);
  ClosePopUp(top->panel, top->window);
}

}  // namespace pomrit
