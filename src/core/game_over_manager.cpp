#include "core/game_over_manager.h"

#include "ads/admob_in.h"
#include "core/game_manager.h"
#include "core/image_tint.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "tween/runner.h"

namespace pomrit {

using tween::Ease;

namespace {
constexpr double kPanelDelay = 0.6;
}

void GameOverManager::Start() {
  if (OverCanvas) OverCanvas->Hide();
  GameManager* gm = FindGameManager(engine(), &gamemanager);
  Gscript = gm;
  AdScript = gamemanager ? gamemanager->GetComponent<AdmobIn>() : nullptr;
}

void GameOverManager::GameOver() {
  if (GameOverFlag) return;
  GameOverFlag = true;
  if (Gscript) {
    Gscript->GetSound("MISSSE");
    Gscript->GetSound("GAMEOVERSE");
  }
  // Owned by this presenter's object: a stage left during the wait never sees the panel.
  engine::anim::DelayedCall(*this, kPanelDelay, [this] {
    if (OverCanvas) OverCanvas->Show();
    if (AdScript) AdScript->ShowIn(2);
  });
}

void GameOverManager::GameOverStage2() {
  if (STOPRENDA || !Gscript || !Gscript->baketu_imo) return;
  STOPRENDA = true;
  engine::GameObject* penguin = Gscript->Stage2ImagePeguin.get();
  if (!penguin) return;
  penguin->SetLocalPosition({-365, 125, penguin->localPosition().z});
  SetImageWhite(*penguin, 0);
  penguin->SetActive(true);
  engine::anim::Sequence(*this)
      .OnStart([this] {
        if (Gscript) Gscript->GetSound("GETSE");
        engine().log().Write("true");
      })
      .Join(Fade(*penguin, 1, 2))
      .Join(engine::anim::MoveLocalY(*penguin, 145, 2, Ease::OutCubic))
      .InsertDelayedCall(0, 1, [this] { GameOver(); });
}

void GameOverManager::GameOverStage8Kani() {
  if (STOPRENDA) return;
  STOPRENDA = true;
  auto timeline = engine::anim::Sequence(*this);
  timeline.OnStart([this] {
    if (Gscript) Gscript->GetSound("WORKSE");
    engine().log().Write("Kani");
  });
  if (Gscript && Gscript->Stage8AnimeKani) {
    timeline.Join(engine::anim::MoveLocalX(*Gscript->Stage8AnimeKani, -535, 3.3, Ease::OutSine));
  }
  timeline.InsertDelayedCall(0, 3.3, [this] { GameOver(); });
}

void GameOverManager::GameOverStage8Usu() {
  if (STOPRENDA) return;
  STOPRENDA = true;
  auto timeline = engine::anim::Sequence(*this);
  timeline.OnStart([this] {
    engine().log().Write("Usu");
    if (Gscript) Gscript->GetSound("DAGEKISE");
  });
  if (Gscript && Gscript->Stage8AnimeUsu) {
    timeline.Join(engine::anim::MoveLocalY(*Gscript->Stage8AnimeUsu, 480, 0.6));
  }
  timeline.InsertDelayedCall(0, 0.7, [this] { GameOver(); });
}

void RegisterGameOverManager(engine::ComponentRegistry& registry) {
  registry.Add<GameOverManager>("GameOverManager")
      .Field("OverCanvas", &GameOverManager::OverCanvas)
      .Op("GameOver", &GameOverManager::GameOver)
      .Op("GameOverStage2", &GameOverManager::GameOverStage2)
      .Op("GameOverStage8Kani", &GameOverManager::GameOverStage8Kani)
      .Op("GameOverStage8Usu", &GameOverManager::GameOverStage8Usu);
}

}  // namespace pomrit
