#pragma once
// Stage seven: a button item shows a hidden button.
#include "core/stage_part.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage7Part : public StagePart {
 public:
  engine::ObjectRef Stage7UIButton;  // the hidden button

  void Stage7UIbutton();
};

void RegisterStage7(engine::ComponentRegistry& registry);

}  // namespace pomrit
