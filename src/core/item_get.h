#pragma once
// A pick-up item of the scene: a tap moves it into the first free slot of the item bar, pops up the
// got-item dialog and puts the item's icon in the bar.

#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"
#include "engine/ui/panel.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

// Where the icons of the item bar's slots sit on the item layer.
inline constexpr float kSlotX[kItemSlots] = {-240, -80, 80, 240};
inline constexpr float kSlotY = -450;

class ItemGet : public engine::Component {
 public:
  engine::Template ItemChoice;
  engine::ObjectRef canvasItem;
  engine::ObjectRef ImageDialog;
  engine::ComponentRef<engine::Panel> DialogCanvas;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;

  void Start() override;
  void ItemGeting();
  // A drag that starts on the item picks it up and carries its new icon on under the finger, with no
  // dialog in the way of the drop.
  void OnBeginDrag(const engine::PointerEventData& e) override;

 private:
  void ShowInDialog();
  engine::ObjectRef icon_;  // the bar icon the last pick-up made
};

// Hides the got-item dialog when the scene starts and when the player closes it.
class DialogManager : public engine::Component {
 public:
  engine::ObjectRef ImageDialog;
  engine::ComponentRef<engine::Panel> DialogCanvas;

  void Start() override { CLoseDialog(); }
  void CLoseDialog();
};

// What a stage does when one of its items is picked up (stage two: the bucket leaves empty-handed).
// Runs after the bar has taken the item, or refused it.
// Kept in the component registry, beside the drop table.
using PickUpReaction = void (*)(GameManager&);
void RegisterPickUpReaction(engine::ComponentRegistry& registry, std::string tag, PickUpReaction reaction);
PickUpReaction FindPickUpReaction(const engine::ComponentRegistry& registry, std::string_view tag);

void RegisterItemComponents(engine::ComponentRegistry& registry);

}  // namespace pomrit
