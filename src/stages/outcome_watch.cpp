/*
 * Supplies the flag tests and the registration that Poll in the header relies on.
 */
#include "stages/outcome_watch.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"

namespace pomrit {

// Both vectors grow together, so the order of Watch calls fixes the index given to onGameOver.
void OutcomeWatch::Watch(GameOverManager* presenter) {
  presenters_.emplace_back(presenter);
  over_.push_back(false);
}

bool OutcomeWatch::Cleared(const GameManager* gm) {
  return gm && gm->ClearFlag;
}

bool OutcomeWatch::Started(const engine::ComponentRef<GameOverManager>& presenter) {
  return presenter && presenter->GameOverFlag;
}

}  // namespace pomrit
