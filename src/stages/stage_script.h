#pragma once
// The base of a stage's own script: what every stage needs from its controller, and the two ways a
// stage ends. An ending's payoff plays only when that ending decided the stage's outcome, so a stage
// won a moment before a trap shows no loss over the clear, and two traps sprung together show one.

#include "core/sfx.h"
#include "core/stage_outcome.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace pomrit {

class GameManager;
class GameOverManager;

// The stage is won (the controller's clear), then `payoff`'s Payoff plays if this clear decided the
// outcome. For an ending that is not a stage script's: a part's, a presenter's.
void WinStage(GameManager* gm, const engine::ObjectRef& payoff = {});
// The stage is lost on `presenter`, then `payoff`'s Payoff plays if this game over decided the outcome.
void LoseStage(GameOverManager* presenter, const engine::ObjectRef& payoff = {});
// The game-over presenter an object carries, or none.
GameOverManager* PresenterOn(const engine::ObjectRef& object);

class StageScript : public engine::Component {
 public:
  // The controller of this script's stage, looked up on first use; none outside a stage.
  GameManager* Controller();
  // How the stage has ended so far (None without a controller).
  StageOutcome Outcome();
  // The ending this script has asked for, still in its wait or done, else how the stage has ended: a
  // reaction that shows the other ending (the angry streamer over a coming clear) must not start.
  StageOutcome Underway();

 protected:
  // Queues one of the controller's sounds.
  void Sound(Sfx sound);
  // In `after` seconds (at once for 0) the stage is won, and `payoff` plays if that decided the
  // outcome. The
  // wait belongs to this script: leaving the stage drops it.
  void Win(double after, const engine::ObjectRef& payoff = {});
  // In `after` seconds (at once for 0) the presenter that `presenter` carries ends the stage, and
  // `payoff` plays if that decided the outcome.
  void Lose(const engine::ObjectRef& presenter, double after, const engine::ObjectRef& payoff = {});

 private:
  engine::ComponentRef<GameManager> controller_;
  StageOutcome asked_ = StageOutcome::None;  // the first ending Win or Lose asked for
};

}  // namespace pomrit
