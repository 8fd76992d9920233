#pragma once
// An icon of the item bar: it follows the finger while dragged, hands the release to the drop rules
// and then goes back to its slot. An icon that a rule used up is gone at the end of that frame.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
struct DropRule;

class DragAndDrop : public engine::Component {
 public:
  engine::ObjectRef rectTransform;
  engine::ObjectRef parentRectTransform;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;
  engine::Vec2 prevPos;

  void Awake() override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnDrop(const engine::PointerEventData& e) override;

  engine::Vec2 GetLocalPosition(engine::Vec2 screenPosition) const;

  // The drop rules over the given hits, topmost first (what OnDrop runs on the hits under the finger).
  void RunDropRules(const std::vector<engine::GameObject*>& hits);

 private:
  void Apply(const DropRule& rule);
};

void RegisterDragAndDrop(engine::ComponentRegistry& registry);

}  // namespace pomrit
