// The phone's back key (Escape in the window) inside a stage: it closes the pop-up on top (menu, hint,
// answer, got-item dialog), and opens the menu only when nothing is open. The clear and game-over
// panels are where a stage ends; they keep their place and their own buttons, and the key leaves them.

#include <vector>

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/item_get.h"
#include "core/pop_up.h"
#include "engine/engine.h"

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
  // The one drawn last is on top: the highest layer order, the later one among equals.
  const OpenPanel* top = &open.front();
  for (const OpenPanel& p : open) {
    if (p.panel->order >= top->panel->order) top = &p;
  }
  if (!top->window) return;
  GetSound("BUTTONSE");
  ClosePopUp(top->panel, top->window);
}

}  // namespace pomrit
