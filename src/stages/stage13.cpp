/*
 * Turns a dropped piece into a reveal and an ending. A drop action looks up Stage13 on the drop's
 * owner and calls the matching F_ method, which hands Complete its piece, creature and outcome.
 * Complete shows the piece and the smoke at once, then after 0.6 s reports the clear or the game
 * over and tries the creature's payoff. Start has to run first, because it resolves the controller
 * and presenters used there.
 */
#include "stages/stage13.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "stages/payoff.h"
#include "stages/smoke_reveal.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

constexpr double kOutcomeDelay = 0.6;

GameOverManager* PresenterOn(const engine::ObjectRef& object) {
  return object ? object->GetComponent<GameOverManager>() : nullptr;
}

// The stage's script sits beside the controller, on the "GameManager" object.
void WaniPiece(const DropContext& drop) {
  // If the owner has no Stage13, the drop has no effect here.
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
  // Hidden by scale rather than switched off like the pieces, so their active state is left alone.
  for (auto* creature : {&Azi, &Wani, &Asari}) {
    if (*creature) (*creature)->SetLocalScale({0, 0, 0});
  }
  Gscript = FindGameManager(engine(), &gamemanager);
  WaniOverscript = PresenterOn(Wani);
  AsariOverscript = PresenterOn(Asari);
}

// The piece names do not echo the creature names, so these three calls hold the pairing: KanziGaku
// with Wani, KanziRi with Asari, KanziMairu with Azi.
void Stage13::F_Wani() {
  Complete(KanziGaku, Wani, Outcome::WaniOver);
}
void Stage13::F_Asari() {
  Complete(KanziRi, Asari, Outcome::AsariOver);
}
void Stage13::F_Azi() {
  Complete(KanziMairu, Azi, Outcome::Clear);
}

void Stage13::Complete(const engine::ObjectRef& piece, const engine::ObjectRef& creature, Outcome outcome) {
  engine::SetActive(piece, true);
  SmokeReveal({SmokeTemplate, GameLayer.get(), audioSource.get(), SmokeSE}, creature.get());
  // The creature is captured as a copy because the callback runs after Complete has returned and
  // its parameters are gone.
  anim::DelayedCall(*this, kOutcomeDelay, [this, outcome, revealed = creature] {
    switch (outcome) {
      case Outcome::Clear:
        if (Gscript) Gscript->GameClear();
        break;
      case Outcome::WaniOver:
        if (WaniOverscript) WaniOverscript->GameOver();
        break;
      case Outcome::AsariOver:
        if (AsariOverscript) AsariOverscript->GameOver();
        break;
    }
    PlayPayoff(revealed);
  });
}

void Stage13::PlayPayoff(const engine::ObjectRef& creature) {
  // Two pieces dropped close together run two outcomes; the first one's payoff is the one seen.
  if (payoffPlayed_) return;
  // Set before the lookup, so a first creature without a Payoff still uses up the single chance.
  payoffPlayed_ = true;
  if (auto* payoff = creature ? creature->GetComponent<Payoff>() : nullptr) payoff->Play();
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
  RegisterDropAction("WaniPiece", &WaniPiece);
  RegisterDropAction("AsariPiece", &AsariPiece);
  RegisterDropAction("AziPiece", &AziPiece);
}

}  // namespace pomrit
