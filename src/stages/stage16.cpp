#include "stages/stage16.h"

#include "core/drop_rules.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace pomrit {

namespace {
void Intake(bool& busy, engine::ObjectRef& picture) {
  busy = true;
  if (picture) picture->SetActive(true);
}
}  // namespace

void Stage16::CheckHone() {
  Intake(ChangeFlag, MiniHone);
}
void Stage16::CheckHoneGona() {
  Intake(ChangeFlag, MiniHoneGona);
}

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void Bone(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage16>()) s->CheckHone();
}

void BoneMeal(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage16>()) s->CheckHoneGona();
}

}  // namespace

void RegisterStage16(engine::ComponentRegistry& registry) {
  registry.Add<Stage16>("Stage16")
      .Field("MiniHone", &Stage16::MiniHone)
      .Field("MiniHoneGona", &Stage16::MiniHoneGona)
      .Op("CheckHone", &Stage16::CheckHone)
      .Op("CheckHoneGona", &Stage16::CheckHoneGona);
  RegisterDropAction("Bone", &Bone);
  RegisterDropAction("BoneMeal", &BoneMeal);
}

}  // namespace pomrit
