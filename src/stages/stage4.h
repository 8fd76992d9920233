#pragma once
// Stage four: the key dropped on the safe opens it.
#include "core/stage_part.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage4Part : public StagePart {
 public:
  engine::ObjectRef Stage4Kinko;  // the closed safe

  void Stage4Clear();
};

void RegisterStage4(engine::ComponentRegistry& registry);

}  // namespace pomrit
