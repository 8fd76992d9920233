#include "core/drag_and_drop.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/stage13.h"
#include "stages/stage16.h"
#include "stages/stage18.h"
#include "stages/stage19.h"

namespace pomrit {

namespace {

// Stage scripts that the rules call sit beside the controller, on the "GameManager" object.
template <class T>
T* ScriptOn(engine::GameObject* gameManagerObject) {
  return gameManagerObject ? gameManagerObject->GetComponent<T>() : nullptr;
}

}  // namespace

void DragAndDrop::Awake() {
  rectTransform = engine::ObjectRef(gameObject());
  parentRectTransform = engine::ObjectRef(gameObject().parent());
  Gscript = FindGameManager(engine(), &gamemanager);
}

void DragAndDrop::OnBeginDrag(const engine::PointerEventData&) {
  prevPos = gameObject().anchoredPosition();
  // Drawn over the other icons while it travels, so the drop lands on this icon and not a neighbour.
  gameObject().SetAsLastSibling();
}

void DragAndDrop::OnDrag(const engine::PointerEventData& e) {
  gameObject().SetAnchoredPosition(GetLocalPosition(e.position));
}

void DragAndDrop::OnEndDrag(const engine::PointerEventData&) {
  gameObject().SetAnchoredPosition(prevPos);
}

void DragAndDrop::OnDrop(const engine::PointerEventData& e) {
  RunDropRules(engine().RaycastAll(e.position));
}

engine::Vec2 DragAndDrop::GetLocalPosition(engine::Vec2 screenPosition) const {
  engine::Vec2 local{0, 0};
  if (parentRectTransform) parentRectTransform->ScreenPointToLocalPoint(screenPosition, local);
  return local;
}

void DragAndDrop::RunDropRules(const std::vector<engine::GameObject*>& hits) {
  // The list is copied first: a rule may create or destroy objects while the visit goes on.
  std::vector<engine::ObjectRef> visit(hits.begin(), hits.end());
  const auto& rules = DropRules();
  const std::string tag = gameObject().tag();
  const bool isItem = IsItemTag(tag);
  for (const engine::ObjectRef& hit : visit) {
    if (!hit) continue;
    if (!isItem) {
      engine().log().Write("該当なし");
      continue;
    }
    for (const DropRule& rule : rules) {
      if (rule.item == tag && hit && hit->CompareTag(rule.target)) Apply(rule);
    }
  }
}

void DragAndDrop::Apply(const DropRule& rule) {
  if (!Gscript) Gscript = FindGameManager(engine(), &gamemanager);
  GameManager* gm = Gscript.get();
  if (gm) gm->CheckITEMS(gameObject().tag());
  engine().Destroy(gameObject());
  if (!rule.message.empty()) engine().log().Write(rule.message);
  if (!gm) return;
  engine::GameObject* owner = gamemanager.get();

  switch (rule.action) {
    case DropAction::BucketOnFish:
      gm->Set_ImageImobaketuAzi(true);
      gm->baketu_azi = true;
      break;
    case DropAction::BucketOnPotato:
      gm->Set_ImageImobaketu(true);
      gm->baketu_imo = true;
      break;
    case DropAction::RodOnPond:
      gm->Stage3Clear();
      break;
    case DropAction::KeyOnSafe:
      gm->Stage4Clear();
      break;
    case DropAction::ButtonOnSlot:
      gm->Stage7UIbutton();
      break;
    case DropAction::MortarOnMonkey:
      if (gm->Stage8AnimeUsu) {
        if (auto* presenter = gm->Stage8AnimeUsu->GetComponent<GameOverManager>())
          presenter->GameOverStage8Usu();
      }
      break;
    case DropAction::BeeOnMonkey:
      gm->Stage8Hachi();
      break;
    case DropAction::WaniPiece:
      if (auto* s = ScriptOn<Stage13>(owner)) s->F_Wani();
      break;
    case DropAction::AsariPiece:
      if (auto* s = ScriptOn<Stage13>(owner)) s->F_Asari();
      break;
    case DropAction::AziPiece:
      if (auto* s = ScriptOn<Stage13>(owner)) s->F_Azi();
      break;
    case DropAction::Bone:
      if (auto* s = ScriptOn<Stage16>(owner)) s->CheckHone();
      break;
    case DropAction::BoneMeal:
      if (auto* s = ScriptOn<Stage16>(owner)) s->CheckHoneGona();
      break;
    case DropAction::Dumbbell:
      if (auto* s = ScriptOn<Stage18>(owner)) s->HitTovali();
      break;
    case DropAction::Banana:
      if (auto* s = ScriptOn<Stage18>(owner)) s->HitBanana();
      break;
    case DropAction::DigitBox1:
      if (auto* s = ScriptOn<Stage19>(owner)) s->HitNumber1(rule.digit);
      break;
    case DropAction::DigitBox2:
      if (auto* s = ScriptOn<Stage19>(owner)) s->HitNumber2(rule.digit);
      break;
    case DropAction::DigitBox3:
      if (auto* s = ScriptOn<Stage19>(owner)) s->HitNumber3(rule.digit);
      break;
  }
}

void RegisterDragAndDrop(engine::ComponentRegistry& registry) {
  registry.Add<DragAndDrop>("DragAndDrop");
}

}  // namespace pomrit
