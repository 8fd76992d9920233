#include "stages/stage14.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "stages/payoff.h"
#include "tween/runner.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kFadeSeconds = 0.8;
constexpr double kOutcomeAt = 1.0;
constexpr double kHopSeconds = 2.0;
constexpr float kHopPower = 100;
}  // namespace

void Stage14Kage::KageClick() {
  if (GameManager* gm = Controller()) {
    gm->Sound(Sfx::Get);
    gm->Part<Stage14Part>().SetStage14(true);
  }
  const bool azi = Stage14Flag == "AZI";
  if (!azi && Stage14Flag != "IMO") {
    engine().log().Write("Flag設定ミス");
    return;
  }
  // Taps are not locked: a second shadow tapped inside the second runs its own fade and outcome.
  auto timeline = anim::Sequence(*this);
  if (engine::Image* image = Kage ? Kage->GetComponent<engine::Image>() : nullptr) {
    timeline.Join(anim::FadeImage(*image, 0, kFadeSeconds));
  }
  timeline.InsertCallback(kOutcomeAt, [this, azi] {
    // The ending's own animation, if the scene gave one, is on the shadow's object.
    const engine::ObjectRef self(&gameObject());
    if (azi) {
      Win(0, self);
    } else {
      Lose(Imo, 0, self);
    }
  });
}

void Stage14Move::Update() {
  if (MoveOn || (Controller() && Controller()->Part<Stage14Part>().GetStage14())) return;
  MoveOn = true;
  // y is drawn before x: a seeded replay repeats the hops only if the order of the draws holds.
  const float y = engine().random().Range(-400, 300);
  const float x = engine().random().Range(-700, 0);
  engine::GameObject& self = gameObject();
  anim::Jump(self, {x, y, 0}, kHopPower, 1, kHopSeconds, tween::Ease::OutCubic).Play();
  // The next frame after this starts the next hop, unless a shadow has been tapped meanwhile.
  anim::DelayedCall(*this, kHopSeconds, [this] { MoveOn = false; });
}

void RegisterStage14(engine::ComponentRegistry& registry) {
  BindStagePart<Stage14Part>(registry).Op("SetStage14", &Stage14Part::SetStage14);
  registry.Add<Stage14Kage>("Stage14Kage")
      .Field("Stage14Flag", &Stage14Kage::Stage14Flag)
      .Field("Kage", &Stage14Kage::Kage)
      .Field("Imo", &Stage14Kage::Imo)
      .Op("KageClick", &Stage14Kage::KageClick);
  registry.Add<Stage14Move>("Stage14Move");
}

}  // namespace pomrit
