#include "stages/stage6.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace pomrit {

namespace {
// Past this local x the object has left on the left; it comes back at the restart point on the right.
constexpr float kWrapX = -840;
constexpr engine::Vec3 kRestart{1000, -25, 0};
}  // namespace

void Stage6::Update() {
  engine::GameObject& object = gameObject();
  if (object.localPosition().x > kWrapX) {
    DriftAgainstRight(object, engine().time().deltaTime(), kLayoutUnitsPerWorldUnit, target);
  } else {
    object.SetLocalPosition(kRestart);
  }
}

void RegisterStage6(engine::ComponentRegistry& registry) {
  registry.Add<Stage6>("Stage6");
}

}  // namespace pomrit
