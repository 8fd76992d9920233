#include "core/item_get.h"

#include <map>

#include "core/game_manager.h"
#include "core/pop_up.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pomrit {

namespace {

constexpr const char* kDialogPictureName = "ItemPicture";

// How a slot's content reads in the log: a free slot has nothing in it.
std::string SlotText(const std::string& content) {
  return content.empty() ? "null" : content;
}

}  // namespace

void ItemGet::Start() {
  Gscript = FindGameManager(engine(), &gamemanager);
}

void ItemGet::ItemGeting() {
  if (!Gscript) Gscript = FindGameManager(engine(), &gamemanager);
  GameManager* gm = Gscript.get();
  if (!gm) return;
  auto& log = engine().log();

  int slot = -1;
  for (int i = 0; i < kItemSlots && slot < 0; ++i) {
    if (gm->GetITEMS(i).empty()) slot = i;
  }
  gm->Sound(Sfx::Get);

  if (slot < 0) {
    log.Write("これ以上アイテムを持てません");
    log.Write(SlotText(gm->GetITEMS(0)));
  } else {
    log.Write(SlotText(gm->GetITEMS(slot)));
    gm->SetITEMS(gameObject().tag(), slot);
    log.Write(SlotText(gm->GetITEMS(slot)));
    gameObject().SetActive(false);
    ShowInDialog();
    PopUp(DialogCanvas, ImageDialog);
    if (ItemChoice && canvasItem) {
      if (engine::GameObject* icon = engine().Instantiate(ItemChoice, *canvasItem)) {
        icon->SetLocalPosition({kSlotX[slot], kSlotY, 0});
        icon_ = engine::ObjectRef(icon);
      }
    }
  }

  // A stage may react to an item leaving its place, whether or not the bar took it.
  if (PickUpReaction reaction = FindPickUpReaction(engine().registry(), gameObject().tag())) reaction(*gm);
}

void ItemGet::OnBeginDrag(const engine::PointerEventData& e) {
  icon_ = {};
  ItemGeting();
  engine::GameObject* icon = icon_.get();
  if (!icon) return;  // the bar was full: the item stays
  ClosePopUp(DialogCanvas, ImageDialog);
  engine().HandOverDrag(*icon);
  engine::Execute(icon, engine::kCbBeginDrag, e);
  engine::Execute(icon, engine::kCbDrag, e);
}

void ItemGet::ShowInDialog() {
  // The dialog's picture, when it has one, shows what was just picked up.
  auto* own = GetComponent<engine::Image>();
  engine::GameObject* picture = ImageDialog ? ImageDialog->Find(kDialogPictureName) : nullptr;
  auto* shown = picture ? picture->GetComponent<engine::Image>() : nullptr;
  if (own && shown) shown->sprite = own->sprite;
  // An item drawn as a card with writing on it (a kanji piece) shows its writing there too; any other
  // item leaves the picture's label empty.
  auto* label = picture ? picture->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (!label) return;
  auto* writing = gameObject().GetComponentInChildren<engine::Text>(true);
  label->text = writing ? writing->text : std::string();
  label->key = writing ? writing->key : engine::TextKey{};
  if (writing) label->color = writing->color;
}

void DialogManager::CLoseDialog() {
  ClosePopUp(DialogCanvas, ImageDialog);
}

namespace {
struct PickUpReactions {
  std::map<std::string, PickUpReaction, std::less<>> byTag;
};
}  // namespace

void RegisterPickUpReaction(engine::ComponentRegistry& registry, std::string tag, PickUpReaction reaction) {
  registry.Context<PickUpReactions>().byTag[std::move(tag)] = reaction;
}

PickUpReaction FindPickUpReaction(const engine::ComponentRegistry& registry, std::string_view tag) {
  const PickUpReactions* reactions = registry.FindContext<PickUpReactions>();
  if (!reactions) return nullptr;
  const auto it = reactions->byTag.find(tag);
  return it == reactions->byTag.end() ? nullptr : it->second;
}

void RegisterItemComponents(engine::ComponentRegistry& registry) {
  registry.Add<ItemGet>("ItemGet")
      .Field("ItemChoice", &ItemGet::ItemChoice)
      .Field("canvasItem", &ItemGet::canvasItem)
      .Field("ImageDialog", &ItemGet::ImageDialog)
      .Field("DialogCanvas", &ItemGet::DialogCanvas)
      .Op("ItemGeting", &ItemGet::ItemGeting);
  registry.Add<DialogManager>("DialogManager")
      .Field("ImageDialog", &DialogManager::ImageDialog)
      .Field("DialogCanvas", &DialogManager::DialogCanvas)
      .Op("CLoseDialog", &DialogManager::CLoseDialog);
}

}  // namespace pomrit
