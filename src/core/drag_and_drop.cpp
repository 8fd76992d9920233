#include "core/drag_and_drop.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace pomrit {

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
  const auto& rules = DropRules(engine().registry());
  const std::string tag = gameObject().tag();
  const bool isItem = IsItemTag(engine().registry(), tag);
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

  if (!owner) return;
  if (DropActionFn action = FindDropAction(engine().registry(), rule.action)) {
    action(DropContext{*gm, *owner, rule});
  } else {
    // Only a stage that forgot to register its action gets here; the content test catches it first.
    engine().log().Write("該当なし:" + rule.action);
  }
}

void RegisterDragAndDrop(engine::ComponentRegistry& registry) {
  registry.Add<DragAndDrop>("DragAndDrop");
}

}  // namespace pomrit
