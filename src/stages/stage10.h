#pragma once
// Stage ten: the drifting shadows share one switch on the controller, so that the first tap decides.
#include "core/stage_part.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage10Part : public StagePart {
 public:
  bool Stage10Click = false;

  bool GetStage10() const { return Stage10Click; }
  void SetStage10(bool flag) { Stage10Click = flag; }
};

void RegisterStage10(engine::ComponentRegistry& registry);

}  // namespace pomrit
