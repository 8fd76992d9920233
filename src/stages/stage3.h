#pragma once
// Stage three: the fishing rod dropped on the pond catches the fish.
#include "core/stage_part.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage3Part : public StagePart {
 public:
  engine::ObjectRef Stage3AnimeTurizao, Stage3ImageAzi, Stage3ImageIkeHerf;

  // The rod fades in, dips, and pulls the fish out of the pond.
  void Stage3Clear();
};

void RegisterStage3(engine::ComponentRegistry& registry);

}  // namespace pomrit
