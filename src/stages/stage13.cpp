/*
 * Turns each dropped kanji piece into a reveal and an ending. A drop rule calls one of three small
 * handlers, which finds the Stage13 component on the rule's owner and forwards to its F_ method;
 * that method shows the finished kanji, brings the creature out of smoke and asks for the clear or
 * the loss. Start has to run first, as it hides what the reveals later show and fetches the audio
 * source they pass on.
 */
#include "stages/stage13.h"

#include "core/drop_rules.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "stages/smoke_reveal.h"

namespace pomrit {

namespace {

constexpr double kOutcomeDelay = 0.6;

// The stage's script sits beside the controller, on the "GameManager" object.
void WaniPiece(const DropContext& drop) {
  // With no Stage13 on the owner, the drop does nothing here.
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Wani();
}

void AsariPiece(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Asari();
}

void AziPiece(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage13>()) s->F_Azi();
}

}  // namespace

void Stage13::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  for (auto* piece : {&KanziGaku, &KanziRi, &KanziMairu}) engine::SetActive(*piece, false);
  // The creatures are shrunk to nothing rather than deactivated like the pieces above.
  for (auto* creature : {&Azi, &Wani, &Asari}) {
    if (*creature) (*creature)->SetLocalScale({0, 0, 0});
  }
}

// No guard: every piece dropped plays its own reveal and asks for its own ending; the first ending
// stands, and only its creature's payoff plays.
void Stage13::F_Wani() {
  Reveal(KanziGaku, Wani);
  Lose(Wani, kOutcomeDelay, Wani);
}
void Stage13::F_Asari() {
  Reveal(KanziRi, Asari);
  Lose(Asari, kOutcomeDelay, Asari);
}
void Stage13::F_Azi() {
  Reveal(KanziMairu, Azi);
  Win(kOutcomeDelay, Azi);
}

void Stage13::Reveal(const engine::ObjectRef& piece, const engine::ObjectRef& creature) {
  engine::SetActive(piece, true);
  SmokeReveal({SmokeTemplate, GameLayer.get(), audioSource.get(), SmokeSE}, creature.get());
}

void RegisterStage13(engine::ComponentRegistry& registry) {
  registry.Add<Stage13>("Stage13")
      .Field("Azi", &Stage13::Azi)
      .Field("Wani", &Stage13::Wani)
      .Field("Asari", &Stage13::Asari)
      .Field("SmokeTemplate", &Stage13::SmokeTemplate)
      .Field("GameLayer", &Stage13::GameLayer)
      .Field("KanziRi", &Stage13::KanziRi)
      .Field("KanziGaku", &Stage13::KanziGaku)
      .Field("KanziMairu", &Stage13::KanziMairu)
      .Field("SmokeSE", &Stage13::SmokeSE)
      .Op("F_Wani", &Stage13::F_Wani)
      .Op("F_Asari", &Stage13::F_Asari)
      .Op("F_Azi", &Stage13::F_Azi);
  // All three rules share the second string; the handler passed last decides which creature
  // appears and whether the stage is won.
  AddDropRule(registry, {"ItemWaniKanzi", "Sakanahen", "Wani", "WaniPiece"}, &WaniPiece);
  AddDropRule(registry, {"ItemAsariKanzi", "Sakanahen", "Asari", "AsariPiece"}, &AsariPiece);
  AddDropRule(registry, {"ItemAziKanzi", "Sakanahen", "Azi", "AziPiece"}, &AziPiece);
}

}  // namespace pomrit
