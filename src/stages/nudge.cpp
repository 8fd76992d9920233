#include "stages/nudge.h"

#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr int kSwings = 6;
}  // namespace

void Nudge::Play() {
  Wobble();
  engine::GameObject* shown = Show.get();
  if (!shown) return;
  shown->SetActive(true);
  // A second tap keeps the words up for the whole time again.
  engine().tweens().Kill(hide_);
  hide_ = anim::DelayedCall(*this, showSeconds, [this] { SetActive(Show, false); });
}

void Nudge::Update() {
  if (every <= 0) return;
  sinceWobble_ += engine().time().deltaTime();
  if (sinceWobble_ >= every) Wobble();
}

void Nudge::Wobble() {
  sinceWobble_ = 0;
  engine::GameObject& target = Target ? *Target : gameObject();
  // A wobble still going ends upright first, so that quick taps never leave it tilted.
  engine().tweens().Kill(wobble_, true);
  wobble_ = anim::PunchRotation(target, {0, 0, angle}, seconds, kSwings, 1).Play();
}

void RegisterNudge(engine::ComponentRegistry& registry) {
  registry.Add<Nudge>("Nudge")
      .Field("Target", &Nudge::Target)
      .Field("Show", &Nudge::Show)
      .Field("angle", &Nudge::angle)
      .Field("seconds", &Nudge::seconds)
      .Field("showSeconds", &Nudge::showSeconds)
      .Field("every", &Nudge::every)
      .Op("Play", &Nudge::Play);
}

}  // namespace pomrit
