#include "stages/stage2.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/image_tint.h"
#include "core/item_get.h"
#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/stage_script.h"
#include "stages/try_again_hop.h"

namespace pomrit {

namespace anim = engine::anim;

using tween::Ease;

bool Stage2Part::Set_baketu_imo(bool flag) {
  baketu_imo = flag;
  return baketu_imo;
}

bool Stage2Part::Set_baketu_azi(bool flag) {
  baketu_azi = flag;
  return baketu_azi;
}

void Stage2Part::Set_ImageImobaketu(bool flag) {
  if (Stage2ImageImobaketu) Stage2ImageImobaketu->SetActive(flag);
}

void Stage2Part::Set_ImageImobaketuAzi(bool flag) {
  if (Stage2ImageImobaketuAzi) Stage2ImageImobaketuAzi->SetActive(flag);
}

void Stage2Part::Stage2Clear() {
  GameManager& g = gm();
  if (penguinOut) return;
  penguinOut = true;
  engine::GameObject* penguin = Stage2ImagePeguin.get();
  if (!penguin) return;
  if (!baketu_azi) {
    // Nothing for it: the penguin hops twice, fades, and the player may call again 4 s later.
    TryAgainHop(g, *penguin, {290, -50, -40, -50, 3}, penguinOut);
    return;
  }
  // The fish is offered: the penguin rises on the right, stays, and the stage clears while it does.
  penguin->SetLocalPosition({290, 125, penguin->localPosition().z});
  SetImageWhite(*penguin, 0);
  penguin->SetActive(true);
  anim::Sequence(g)
      .OnStart([&g] { g.Sound(Sfx::Get); })
      .Join(Fade(*penguin, 1, 2))
      .Join(anim::MoveLocalY(*penguin, 145, 2, Ease::OutCubic))
      .InsertDelayedCall(0, 1, [this, &g] {
        WinStage(&g, Stage2ImagePeguin);  // the penguin's own animation, if the scene gave one
      });
}

namespace {

// The penguin comes from the left for the potato: the stage is lost.
void GameOverStage2(GameOverManager& presenter) {
  if (presenter.STOPRENDA || !presenter.Gscript) return;
  Stage2Part& stage = presenter.Gscript->Part<Stage2Part>();
  if (!stage.baketu_imo) return;
  presenter.STOPRENDA = true;
  engine::GameObject* penguin = stage.Stage2ImagePeguin.get();
  if (!penguin) return;
  penguin->SetLocalPosition({-365, 125, penguin->localPosition().z});
  SetImageWhite(*penguin, 0);
  penguin->SetActive(true);
  anim::Sequence(presenter)
      .OnStart([&presenter] {
        if (presenter.Gscript) presenter.Gscript->Sound(Sfx::Get);
        presenter.engine().log().Write("true");
      })
      .Join(Fade(*penguin, 1, 2))
      .Join(anim::MoveLocalY(*penguin, 145, 2, Ease::OutCubic))
      .InsertDelayedCall(0, 1, [&presenter] {
        LoseStage(&presenter,
                  engine::ObjectRef(&presenter.gameObject()));  // the dinner's own animation, if any
      });
}

void BucketOnFish(const DropContext& drop) {
  Stage2Part& stage = drop.gm.Part<Stage2Part>();
  stage.Set_ImageImobaketuAzi(true);
  stage.baketu_azi = true;
}

void BucketOnPotato(const DropContext& drop) {
  Stage2Part& stage = drop.gm.Part<Stage2Part>();
  stage.Set_ImageImobaketu(true);
  stage.baketu_imo = true;
}

// The bucket leaves its place empty-handed, whether or not the bar took it.
void BucketPickedUp(GameManager& gm) {
  Stage2Part& stage = gm.Part<Stage2Part>();
  // Both flags go, since the bucket may have stood at either place; it has to be dropped again
  // before the penguin reacts to it.
  stage.Set_baketu_imo(false);
  stage.Set_baketu_azi(false);
}

}  // namespace

void RegisterStage2(engine::ComponentRegistry& registry) {
  using S = Stage2Part;
  BindStagePart<S>(registry)
      .Field("Stage2ImageImobaketu", &S::Stage2ImageImobaketu)
      .Field("Stage2ImageImobaketuAzi", &S::Stage2ImageImobaketuAzi)
      .Field("Stage2ImagePeguin", &S::Stage2ImagePeguin)
      .Op("Set_baketu_imo", &S::Set_baketu_imo)
      .Op("Set_baketu_azi", &S::Set_baketu_azi)
      .Op("Set_ImageImobaketu", &S::Set_ImageImobaketu)
      .Op("Set_ImageImobaketuAzi", &S::Set_ImageImobaketuAzi)
      .Op("Stage2Clear", &S::Stage2Clear);
  registry.Extend<GameOverManager>().Op("GameOverStage2", &GameOverStage2);
  AddDropRule(registry, {"ItemImobaketu", "Stage2Azi", "", "BucketOnFish"}, &BucketOnFish);
  AddDropRule(registry, {"ItemImobaketu", "Imo", "", "BucketOnPotato"}, &BucketOnPotato);
  RegisterPickUpReaction(registry, "ItemImobaketu", &BucketPickedUp);
}

}  // namespace pomrit
