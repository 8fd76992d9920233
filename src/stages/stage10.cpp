#include "stages/stage10.h"

#include <functional>

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "stages/drift.h"
#include "stages/payoff.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kFadeSeconds = 0.8;
constexpr double kOutcomeAt = 1;
}  // namespace

void Stage10Move::Update() {
  // After the first tap every drifting object stays where its last step left it.
  if (GameManager* gm = Controller(); gm && gm->Part<Stage10Part>().GetStage10()) return;
  engine::GameObject& object = gameObject();
  const engine::Vec3 local = object.localPosition();
  if (local.x > kStage10WrapAt) {
    DriftAgainstRight(object, engine().time().deltaTime(), kLayoutUnitsPerWorldUnit, target);
  } else {
    // Back in at the right, at the same height.
    object.SetLocalPosition({kStage10Restart, local.y, 0});
  }
}

void Stage10Show::KageClick() {
  if (GameManager* gm = Controller()) {
    gm->Sound(Sfx::Get);
    gm->Part<Stage10Part>().SetStage10(true);
  }
  std::function<void()> outcome;
  if (Stage10Flag == "AZI") {
    outcome = [this] { Win(0, Kage); };
  } else if (Stage10Flag == "IMO") {
    outcome = [this] { Lose(Imo, 0, Kage); };
  } else if (Stage10Flag == "NISIN") {
    outcome = [this] { Lose(Pai, 0, Kage); };
  } else {
    engine().log().Write("Flag設定ミス");
    return;
  }
  // Taps are not locked after the first: a second shadow tapped in time runs its own fade and outcome.
  anim::Sequence(*this)
      .OnStart([this] {
        engine::GameObject* kage = Kage.get();
        engine::Image* image = kage ? kage->GetComponent<engine::Image>() : nullptr;
        if (image) anim::FadeImage(*image, 0, kFadeSeconds).Play();
      })
      .InsertDelayedCall(0, kOutcomeAt, [outcome = std::move(outcome)] {
        // What was under the shadow shows what the tap led to, in the wait before the panel.
        outcome();
      });
}

void RegisterStage10(engine::ComponentRegistry& registry) {
  BindStagePart<Stage10Part>(registry).Op("SetStage10", &Stage10Part::SetStage10);
  registry.Add<Stage10Move>("Stage10Move");
  registry.Add<Stage10Show>("Stage10Show")
      .Field("Stage10Flag", &Stage10Show::Stage10Flag)
      .Field("Kage", &Stage10Show::Kage)
      .Field("Imo", &Stage10Show::Imo)
      .Field("Pai", &Stage10Show::Pai)
      .Op("KageClick", &Stage10Show::KageClick);
}

}  // namespace pomrit
