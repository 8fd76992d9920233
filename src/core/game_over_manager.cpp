#include "core/game_over_manager.h"

#include "core/game_manager.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace pomrit {

void GameOverManager::Start() {
  if (OverCanvas) OverCanvas->Hide();
  GameManager* gm = FindGameManager(engine(), &gamemanager);
  Gscript = gm;
  AdScript = gamemanager ? gamemanager->GetComponent<InterstitialPacing>() : nullptr;
}

bool PlayGameOver(engine::Component& owner, GameManager* gm, const engine::ComponentRef<engine::Panel>& panel,
                  const PortRef<InterstitialPacing>& pacing) {
  // A stage that is already won stays won: a trap touched in the wait before the clear panel (or a
  // reveal still running) must not lay a game-over panel and its two points over the clear. A lost
  // stage's other presenters still show their own panels.
  if (gm && gm->Decide(StageOutcome::Over) == StageOutcome::Clear) return false;
  PlayEnding(owner, gm, StageOutcome::Over, panel, pacing);
  return true;
}

void GameOverManager::GameOver() {
  if (GameOverFlag) return;
  GameOverFlag = PlayGameOver(*this, Gscript.get(), OverCanvas, AdScript);
}

void RegisterGameOverManager(engine::ComponentRegistry& registry) {
  registry.Add<GameOverManager>("GameOverManager")
      .Field("OverCanvas", &GameOverManager::OverCanvas)
      .Op("GameOver", &GameOverManager::GameOver);
}

}  // namespace pomrit
