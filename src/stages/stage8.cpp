/*
 * Runs the monkey's stage around one flag, azi_saru: the bee's timeline raises it, and from then
 * on a call to Stage8Azi clears the stage instead of sending the penguin out. The mortar and the
 * crab lead to a game over, each through a short timeline on a GameOverManager that ends in
 * GameOverWithPayoff. Drop rules start the bee and the mortar; the crab is started by its op.
 */
#include "stages/stage8.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "core/image_tint.h"
#include "core/stage_shell.h"
#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/stage_script.h"
#include "stages/try_again_hop.h"

namespace pomrit {

namespace anim = engine::anim;

using tween::Ease;

void Stage8Part::Stage8Hachi() {
  GameManager& g = gm();
  g.Sound(Sfx::Garvix);
  engine::GameObject* bee = Stage8AnimeHachi.get();
  if (!bee) return;
  const float z = bee->localPosition().z;
  // The bee hops in until 3.7 s, tilts and straightens between 4.5 and 5.1 s, and hops away from 5
  // to 8.7 s. The monkey shakes from 5.1 to 7.2 s and lets go at 9.4 s, after the bee has
  // finished.
  anim::Sequence(g)
      .Join(anim::Jump(*bee, {-350, 380, z}, 20, 18, 3.7))
      .Insert(4.5, anim::RotateTo(*bee, {0, 0, 40}, 0.3))
      .Insert(4.8, anim::RotateTo(*bee, {0, 0, 0}, 0.3))
      .Insert(5, anim::Jump(*bee, {500, 380, z}, 20, 18, 3.7))
      .InsertDelayedCall(5.1, 0,
                         [this, &g] {
                           if (auto* shell = FindStageShell(g.engine())) shell->GetSaruSE();
                           if (Stage8AnimeSaru) {
                             anim::PunchRotation(*Stage8AnimeSaru, {0, 0, 10}, 2.1, 100, 1).Play();
                           }
                         })
      .InsertDelayedCall(9.4, 0, [this] {
        if (Stage8AnimeSaru) anim::RotateTo(*Stage8AnimeSaru, {0, 0, -40}, 0.3).Play();
        // The stage can be won from this moment, not from the end of the fall: a Stage8Azi call at
        // 10 s clears it although the fish moves until 11.4 s.
        azi_saru = true;
        if (Stage8AnimeAziAtari) Stage8AnimeAziAtari->SetActive(false);
        if (Stage8AnimeAzi) {
          anim::MoveLocalY(*Stage8AnimeAzi, -200, 2, Ease::OutCubic).Play();
        }
      });
}

void Stage8Part::Stage8Azi() {
  GameManager& g = gm();
  g.engine().log().Write(azi_saru ? "True" : "False");
  // Tested before penguinOut, so a freed fish wins even while the penguin is still on its visit.
  if (azi_saru) {
    g.GameClear();
    return;
  }
  if (penguinOut) return;
  g.Sound(Sfx::Get);
  Stage8TryAgain();
}

void Stage8Part::Stage8Saru() {
  GameManager& g = gm();
  // Once the fish is free the monkey no longer answers, so touching it cannot bring the penguin
  // out over a stage that is ready to be won.
  if (azi_saru || penguinOut) return;
  g.Sound(Sfx::Get);
  Stage8TryAgain();
}

void Stage8Part::Stage8TryAgain() {
  // Raised before the hop starts, so further calls to Stage8Azi or Stage8Saru return early and do
  // not start a second hop over the first.
  penguinOut = true;
  if (engine::GameObject* penguin = Stage8AnimePenguin.get()) {
    TryAgainHop(gm(), *penguin, {-380, -200, -160, -160, 3.2}, penguinOut);
  }
}

namespace {

// The monkey's payoff (it keeps the fish) plays as a game over begins, inside the wait before the
// panel: no control of the scene marks that moment, so the scene cannot start it itself.
void GameOverWithPayoff(GameOverManager& presenter) {
  // The outcome is judged here, after the timeline's wait: if the stage was cleared while the crab
  // was walking, LoseStage plays no payoff. Without a Gscript an empty reference is passed.
  LoseStage(&presenter,
            presenter.Gscript ? presenter.Gscript->Part<Stage8Part>().Stage8AnimeSaru : engine::ObjectRef());
}

// The crab scuttles off with the fish.
void GameOverStage8Kani(GameOverManager& presenter) {
  // Repeated presses on the same presenter stop here, so one timeline runs and one game over is
  // requested.
  if (presenter.STOPRENDA) return;
  presenter.STOPRENDA = true;
  auto timeline = anim::Sequence(presenter);
  timeline.OnStart([&presenter] {
    if (presenter.Gscript) presenter.Gscript->Sound(Sfx::Work);
    presenter.engine().log().Write("Kani");
  });
  if (presenter.Gscript) {
    if (engine::GameObject* crab = presenter.Gscript->Part<Stage8Part>().Stage8AnimeKani.get())
      timeline.Join(anim::MoveLocalX(*crab, -535, 3.3, Ease::OutSine));
  }
  // Timed to the crab's 3.3 s walk. The call sits outside the null checks, so the game over still
  // comes when there is no crab to move.
  timeline.InsertDelayedCall(0, 3.3, [&presenter] { GameOverWithPayoff(presenter); });
}

// The mortar falls on the monkey.
void GameOverStage8Usu(GameOverManager& presenter) {
  if (presenter.STOPRENDA) return;
  presenter.STOPRENDA = true;
  auto timeline = anim::Sequence(presenter);
  timeline.OnStart([&presenter] {
    presenter.engine().log().Write("Usu");
    if (presenter.Gscript) presenter.Gscript->Sound(Sfx::Dageki);
  });
  if (presenter.Gscript) {
    if (engine::GameObject* mortar = presenter.Gscript->Part<Stage8Part>().Stage8AnimeUsu.get())
      timeline.Join(anim::MoveLocalY(*mortar, 480, 0.6));
  }
  // The mortar's move takes 0.6 s, which leaves 0.1 s between its landing and the game over.
  timeline.InsertDelayedCall(0, 0.7, [&presenter] { GameOverWithPayoff(presenter); });
}

void MortarOnMonkey(const DropContext& drop) {
  // The mortar's own presenter plays its game over.
  if (engine::GameObject* mortar = drop.gm.Part<Stage8Part>().Stage8AnimeUsu.get()) {
    // This is the function bound as an op below, so a drop and an op call on this presenter share
    // the STOPRENDA guard.
    if (auto* presenter = mortar->GetComponent<GameOverManager>()) GameOverStage8Usu(*presenter);
  }
}

void BeeOnMonkey(const DropContext& drop) {
  drop.gm.Part<Stage8Part>().Stage8Hachi();
}

}  // namespace

void RegisterStage8(engine::ComponentRegistry& registry) {
  using S = Stage8Part;
  BindStagePart<S>(registry)
      .Field("Stage8AnimeSaru", &S::Stage8AnimeSaru)
      .Field("Stage8AnimeAzi", &S::Stage8AnimeAzi)
      .Field("Stage8AnimeAziAtari", &S::Stage8AnimeAziAtari)
      .Field("Stage8AnimeHachi", &S::Stage8AnimeHachi)
      .Field("Stage8AnimeUsu", &S::Stage8AnimeUsu)
      .Field("Stage8AnimeKani", &S::Stage8AnimeKani)
      .Field("Stage8AnimePenguin", &S::Stage8AnimePenguin)
      .Op("Stage8Hachi", &S::Stage8Hachi)
      .Op("Stage8Azi", &S::Stage8Azi)
      .Op("Stage8Saru", &S::Stage8Saru)
      .Op("SetSaru", &S::SetSaru);
  // These endings are free functions taking the presenter, added to GameOverManager's ops from
  // here so that its class need not know about stage eight.
  registry.Extend<GameOverManager>()
      .Op("GameOverStage8Kani", &GameOverStage8Kani)
      .Op("GameOverStage8Usu", &GameOverStage8Usu);
  // Both rules target Saru; the item decides between losing with ItemUsu and freeing the fish with
  // ItemHachi.
  AddDropRule(registry, {"ItemUsu", "Saru", "USU", "MortarOnMonkey"}, &MortarOnMonkey);
  AddDropRule(registry, {"ItemHachi", "Saru", "HACHI", "BeeOnMonkey"}, &BeeOnMonkey);
}

}  // namespace pomrit
