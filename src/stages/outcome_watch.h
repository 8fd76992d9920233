#pragma once
// Notices, once each, the moment its stage is cleared and the moment each watched game-over presenter
// starts, so a stage can show its own payoff inside the wait before the clear or game-over panel. It
// only reads the flags that the clear and the game over raise, so it never shifts their timings or
// sounds, whoever triggered them (a tap, a timeline, a script).

#include <vector>

#include "engine/component.h"

namespace pomrit {

class GameManager;
class GameOverManager;

class OutcomeWatch {
 public:
  void Watch(GameOverManager* presenter);

  // Calls onClear once when the controller's clear has started, and onGameOver(i) once when watched
  // presenter i has started its game over.
  template <class Clear, class Over>
  void Poll(const GameManager* gm, Clear&& onClear, Over&& onGameOver) {
    if (!cleared_ && Cleared(gm)) {
      cleared_ = true;
      onClear();
    }
    for (std::size_t i = 0; i < presenters_.size(); ++i) {
      if (!over_[i] && Started(presenters_[i])) {
        over_[i] = true;
        onGameOver(static_cast<int>(i));
      }
    }
  }

 private:
  static bool Cleared(const GameManager* gm);
  static bool Started(const engine::ComponentRef<GameOverManager>& presenter);

  std::vector<engine::ComponentRef<GameOverManager>> presenters_;
  std::vector<bool> over_;
  bool cleared_ = false;
};

}  // namespace pomrit
