#include "stages/stage18.h"

#include "core/drop_rules.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace pomrit {

void Stage18::HitTovali() {
  // 1 at start, 2 after the first dumbbell, 3 after the second; later drops change nothing.
  if (TovaliFlag < 3) ++TovaliFlag;
}

void Stage18::HitBanana() {
  bananaHit = true;
}

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void Dumbbell(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage18>()) s->HitTovali();
}

void Banana(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage18>()) s->HitBanana();
}

}  // namespace

void RegisterStage18(engine::ComponentRegistry& registry) {
  registry.Add<Stage18>("Stage18").Op("HitTovali", &Stage18::HitTovali).Op("HitBanana", &Stage18::HitBanana);
  RegisterDropAction("Dumbbell", &Dumbbell);
  RegisterDropAction("Banana", &Banana);
}

}  // namespace pomrit
