/*
 * Polls the ending flags each frame and plays one animation the first time the watched one is up.
 * Awake and Start prepare the burst and find the controller, Update decides, and Play starts the
 * tweens and latches played_.
 */
#include "stages/ending_payoff.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace pomrit {

namespace {
constexpr double kBurstSeconds = 0.25;
constexpr int kHops = 2;
constexpr float kShakeDegrees = 16;
constexpr float kShakeUnits = 14;
}  // namespace

// The burst's resting scale must be read before Play sets it to zero, since that is the size it
// grows back to.
void EndingPayoff::Awake() {
  if (Burst) burstScale_ = Burst->localScale();
}

void EndingPayoff::Start() {
  gm_ = FindGameManager(engine());
  SetActive(Burst, false);
}

void EndingPayoff::Update() {
  if (played_) return;
  // An assigned Presenter replaces the clear as the trigger: the stage's ClearFlag is then not
  // looked at.
  const bool due = Presenter ? Presenter->GameOverFlag : (gm_ && gm_->ClearFlag);
  if (due) Play();
}

void EndingPayoff::Play() {
  played_ = true;
  engine::GameObject& actor = Actor ? *Actor : gameObject();
  namespace anim = engine::anim;
  if (shake) {
    anim::Play(actor, anim::PunchRotation(actor, {0, 0, kShakeDegrees}, seconds, 10, 1));
    anim::Play(actor, anim::PunchPosition(actor, {kShakeUnits, 0, 0}, seconds, 10, 1));
  } else {
    // The jump ends where it began, so the actor hops in place; power matters only here, as the
    // shake has fixed strengths.
    anim::Play(actor, anim::Jump(actor, actor.localPosition(), power, kHops, seconds));
  }
  if (engine::GameObject* burst = Burst.get()) {
    burst->SetActive(true);
    burst->SetLocalScale({0, 0, 0});
    anim::Play(*burst, anim::ScaleTo(*burst, burstScale_, kBurstSeconds));
  }
}

void RegisterEndingPayoff(engine::ComponentRegistry& registry) {
  registry.Add<EndingPayoff>("EndingPayoff")
      .Field("Presenter", &EndingPayoff::Presenter)
      .Field("Actor", &EndingPayoff::Actor)
      .Field("Burst", &EndingPayoff::Burst)
      .Field("shake", &EndingPayoff::shake)
      .Field("power", &EndingPayoff::power)
      .Field("seconds", &EndingPayoff::seconds);
}

}  // namespace pomrit
