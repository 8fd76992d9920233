#pragma once
// Stage fourteen: the hopping shadows share one switch on the controller, so that the first tap decides.
#include "core/stage_part.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage14Part : public StagePart {
 public:
  bool Stage14Click = false;

  bool GetStage14() const { return Stage14Click; }
  void SetStage14(bool flag) { Stage14Click = flag; }
};

void RegisterStage14(engine::ComponentRegistry& registry);

}  // namespace pomrit
