#include "stages/stage18.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/item_get.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "stages/payoff.h"
#include "stages/smoke_reveal.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

// Where each kick sends the fish, half a second apart; it is down 2 s after the second dumbbell.
constexpr float kKickHeights[] = {570, 320, 70, -200};
constexpr double kKickEvery = 0.5;
constexpr double kKickMove = 0.5;
constexpr float kKickLean = 12;
constexpr float kKickLunge = 70;  // towards the tree
constexpr float kTrunkShake = 4;  // degrees
constexpr engine::Vec3 kImoGrown{0.45f, 0.45f, 1};
constexpr double kGameOverAfterSmoke = 0.6;

}  // namespace

void Stage18::Awake() {
  BananaScript = Banana ? Banana->GetComponent<ItemGet>() : nullptr;
}

void Stage18::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  SetActive(Tovali1, true);
  SetActive(Tovali2, false);
  SetActive(Tovali3, false);
  SetActive(Danbelu, true);
  SetActive(Danbelu2, false);
  if (Imo) Imo->SetLocalScale({0, 0, 0});
  TovaliFlag = 1;
}

void Stage18::Update() {
  // The banana goes into the bar on the first frame as if the player had tapped it.
  if (bananaF) return;
  if (BananaScript) BananaScript->ItemGeting();
  bananaF = true;
}

void Stage18::HitTovali() {
  switch (TovaliFlag) {
    case 1:
      SetActive(Danbelu2, true);
      SetActive(Tovali2, true);
      SetActive(Tovali1, false);
      TovaliFlag = 2;
      Sound(Sfx::Get);
      break;
    case 2:
      SetActive(Tovali3, true);
      SetActive(Tovali2, false);
      // The first kick at once, the others after it; all of them belong to this script, so leaving
      // the stage mid-kick drops the rest.
      Kick(kKickHeights[0]);
      for (int i = 1; i < 4; ++i) {
        const float y = kKickHeights[i];
        anim::DelayedCall(*this, kKickEvery * i, [this, y] { Kick(y); });
      }
      TovaliFlag = 3;
      break;
    default:
      break;  // strong enough already: the dumbbell is used up and nothing changes
  }
}

void Stage18::Kick(float y) {
  if (audioSource) audioSource->PlayOneShot(KickSE);
  // Tovali puts its whole weight into each kick, lunging at the tree, which shakes the fish down.
  if (Tovali3) {
    anim::PunchRotation(*Tovali3, {0, 0, kKickLean}, kKickMove, 6).Play();
    anim::PunchPosition(*Tovali3, {kKickLunge, 0, 0}, kKickMove, 2).Play();
  }
  if (Trunk) anim::PunchRotation(*Trunk, {0, 0, kTrunkShake}, kKickMove, 8).Play();
  if (Azi) anim::MoveLocalY(*Azi, y, kKickMove).Play();
}

void Stage18::HitBanana() {
  // Once the fish has cleared the stage, a late banana must not end it a second time as a loss.
  if (Outcome() == StageOutcome::Clear) return;
  SmokeReveal({SmokeTemplate, GameLayer.get(), audioSource.get(), SmokeSE}, Imo.get(), kImoGrown);
  Lose(Imo, kGameOverAfterSmoke, Imo);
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
  using S = Stage18;
  registry.Add<S>("Stage18")
      .Field("Azi", &S::Azi)
      .Field("Imo", &S::Imo)
      .Field("Banana", &S::Banana)
      .Field("Danbelu", &S::Danbelu)
      .Field("Danbelu2", &S::Danbelu2)
      .Field("Tovali1", &S::Tovali1)
      .Field("Tovali2", &S::Tovali2)
      .Field("Tovali3", &S::Tovali3)
      .Field("Trunk", &S::Trunk)
      .Field("SmokeTemplate", &S::SmokeTemplate)
      .Field("GameLayer", &S::GameLayer)
      .Field("SmokeSE", &S::SmokeSE)
      .Field("KickSE", &S::KickSE)
      .Op("HitTovali", &S::HitTovali)
      .Op("HitBanana", &S::HitBanana);
  AddDropRule(registry, {"ItemDanbel", "TOVALI", "Danbel", "Dumbbell"}, &Dumbbell);
  AddDropRule(registry, {"ItemBanana", "TOVALI", "Banana", "Banana"}, &Banana);
}

}  // namespace pomrit
