#pragma once
// Stage six: things that drift steadily against their own right direction, all at one world unit a
// second, and come back in at the right edge, for as long as the scene runs. Everything else of the
// stage is scene content.

#include "engine/component.h"
#include "engine/math.h"
#include "stages/drift.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage6 : public engine::Component {
 public:
  // The world point the object steps toward in the current frame.
  engine::Vec3 target;

  void Update() override;
};

void RegisterStage6(engine::ComponentRegistry& registry);

}  // namespace pomrit
