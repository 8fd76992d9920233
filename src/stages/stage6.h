#pragma once
// Stage six: things that drift steadily against their own right direction and come back in at the
// right edge, for as long as the scene runs. Everything else of the stage is scene content.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage6 : public engine::Component {
 public:
  // The world point the object steps toward in the current frame.
  engine::Vec3 target;
  // Canvas units per second. The drift is one world unit a second, and our world unit is the canvas
  // unit: at 1 a drifting thing would need half an hour to reach the wrap. 128 is one world unit of a
  // view ten units tall over our 1280.
  float speed = 128;

  void Update() override;
};

void RegisterStage6(engine::ComponentRegistry& registry);

}  // namespace pomrit
