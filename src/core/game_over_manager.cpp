#include "core/game_over_manager.h"

#include "core/game_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace pomrit {

namespace {
constexpr double kPanelDelay = 0.6;
}

void GameOverManager::Start() {
  if (OverCanvas) OverCanvas->Hide();
  GameManager* gm = FindGameManager(engine(), &gamemanager);
  Gscript = gm;
  AdScript = gamemanager ? gamemanager->GetComponent<InterstitialPacing>() : nullptr;
}

void GameOverManager::GameOver() {
  if (GameOverFlag) return;
  // A stage that is already won stays won: a trap touched in the wait before the clear panel (or a
  // reveal still running) must not lay a game-over panel and its two points over the clear.
  if (Gscript && Gscript->ClearFlag) return;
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

void RegisterGameOverManager(engine::ComponentRegistry& registry) {
  registry.Add<GameOverManager>("GameOverManager")
      .Field("OverCanvas", &GameOverManager::OverCanvas)
      .Op("GameOver", &GameOverManager::GameOver);
}

}  // namespace pomrit
