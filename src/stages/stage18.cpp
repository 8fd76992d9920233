#include "stages/stage18.h"

#include "engine/component_registry.h"

namespace pomrit {

void Stage18::HitTovali() {
  // 1 at start, 2 after the first dumbbell, 3 after the second; later drops change nothing.
  if (TovaliFlag < 3) ++TovaliFlag;
}

void Stage18::HitBanana() {
  bananaHit = true;
}

void RegisterStage18(engine::ComponentRegistry& registry) {
  registry.Add<Stage18>("Stage18").Op("HitTovali", &Stage18::HitTovali).Op("HitBanana", &Stage18::HitBanana);
}

}  // namespace pomrit
