/*
 * Carries a stage script's request to win or lose to the controller or presenter, at once or after
 * a wait. Both routes meet in EndWithPayoff, which compares the outcome before and after the
 * request to decide whether the payoff plays. Separately, asked_ remembers the first request, so a
 * coming ending is known before it happens.
 */
#include "stages/stage_script.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/game_object.h"
#include "stages/payoff.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

// Asks for `ending` through `end`, then plays `payoff` if this very call decided the stage's outcome:
// one ending, one payoff, even when two traps are sprung together. With no controller to ask, the
// payoff always plays.
template <class End>
void EndWithPayoff(const GameManager* gm, StageOutcome ending, End end, const engine::ObjectRef& payoff) {
  // Must be read before end(): when a second trap follows a first, the outcome is Over both before
  // and after, and this earlier reading alone holds back a second payoff.
  const bool open = !gm || gm->outcome() == StageOutcome::None;
  end();
  if (open && (!gm || gm->outcome() == ending)) PlayPayoff(payoff);
}

}  // namespace

void WinStage(GameManager* gm, const engine::ObjectRef& payoff) {
  EndWithPayoff(
      gm, StageOutcome::Clear,
      [gm] {
        if (gm) gm->GameClear();
      },
      payoff);
}

void LoseStage(GameOverManager* presenter, const engine::ObjectRef& payoff) {
  // No presenter means no game over and no payoff, unlike WinStage, which plays its payoff even
  // without a controller.
  if (!presenter) return;
  EndWithPayoff(
      presenter->Gscript.get(), StageOutcome::Over, [presenter] { presenter->GameOver(); }, payoff);
}

GameOverManager* PresenterOn(const engine::ObjectRef& object) {
  return object ? object->GetComponent<GameOverManager>() : nullptr;
}

GameManager* StageScript::Controller() {
  if (GameManager* gm = controller_.get()) return gm;
  // A failed lookup is not remembered as final; the next call searches again.
  controller_ = FindGameManager(engine());
  return controller_.get();
}

StageOutcome StageScript::Outcome() {
  const GameManager* gm = Controller();
  return gm ? gm->outcome() : StageOutcome::None;
}

StageOutcome StageScript::Underway() {
  // After Win(1.2) this answers Clear during the whole wait, while Outcome() may still be None.
  return asked_ != StageOutcome::None ? asked_ : Outcome();
}

void StageScript::Sound(Sfx sound) {
  if (GameManager* gm = Controller()) gm->Sound(sound);
}

void StageScript::Win(double after, const engine::ObjectRef& payoff) {
  if (asked_ == StageOutcome::None) asked_ = StageOutcome::Clear;
  if (after <= 0) {
    WinStage(Controller(), payoff);
    return;
  }
  // The payoff is copied because the argument may be a temporary that is gone before the call
  // runs.
  anim::DelayedCall(*this, after, [this, payoff] { WinStage(Controller(), payoff); });
}

void StageScript::Lose(const engine::ObjectRef& presenter, double after, const engine::ObjectRef& payoff) {
  if (asked_ == StageOutcome::None) asked_ = StageOutcome::Over;
  if (after <= 0) {
    LoseStage(PresenterOn(presenter), payoff);
    return;
  }
  // The presenter is looked up when the wait ends, so an object that has gone by then ends
  // nothing.
  anim::DelayedCall(*this, after, [presenter, payoff] { LoseStage(PresenterOn(presenter), payoff); });
}

}  // namespace pomrit
