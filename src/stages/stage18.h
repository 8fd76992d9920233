#pragma once
// Stage eighteen: dumbbells and a banana dropped on Tovali. Sits on the "GameManager" object, where
// the drop rules find it. For now the dumbbell only moves Tovali's state on and the banana only marks
// the failure; the animations come with the stage.

#include "engine/component.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage18 : public engine::Component {
 public:
  int TovaliFlag = 1;
  bool bananaHit = false;

  void HitTovali();
  void HitBanana();
};

void RegisterStage18(engine::ComponentRegistry& registry);

}  // namespace pomrit
