#include "stages/stage13.h"

#include "core/drop_rules.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace pomrit {

void Stage13::F_Wani() {
  SetActive(KanziGaku, true);
}
void Stage13::F_Asari() {
  SetActive(KanziRi, true);
}
void Stage13::F_Azi() {
  SetActive(KanziMairu, true);
}

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void WaniPiece(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Wani();
}

void AsariPiece(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Asari();
}

void AziPiece(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Azi();
}

}  // namespace

void RegisterStage13(engine::ComponentRegistry& registry) {
  registry.Add<Stage13>("Stage13")
      .Field("Azi", &Stage13::Azi)
      .Field("Wani", &Stage13::Wani)
      .Field("Asari", &Stage13::Asari)
      .Field("KanziRi", &Stage13::KanziRi)
      .Field("KanziGaku", &Stage13::KanziGaku)
      .Field("KanziMairu", &Stage13::KanziMairu)
      .Op("F_Wani", &Stage13::F_Wani)
      .Op("F_Asari", &Stage13::F_Asari)
      .Op("F_Azi", &Stage13::F_Azi);
  RegisterDropAction("WaniPiece", &WaniPiece);
  RegisterDropAction("AsariPiece", &AsariPiece);
  RegisterDropAction("AziPiece", &AziPiece);
}

}  // namespace pomrit
