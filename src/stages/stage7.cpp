#include "stages/stage7.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr float kLiftY = 200;
constexpr double kLiftSeconds = 1;
// The outcome waits for the lift to settle.
constexpr double kOutcomeDelay = 1.2;

void ButtonOnSlot(const DropContext& drop) {
  drop.gm.Part<Stage7Part>().Stage7UIbutton();
}
}  // namespace

void Stage7Part::Stage7UIbutton() {
  gm().Sound(Sfx::Get);
  if (Stage7UIButton) Stage7UIButton->SetActive(true);
}

void Stage7::Start() {
  if (OverCanvas) OverCanvas->Hide();
  GameManager* gm = Controller();
  AdScript = gm ? gm->GetComponent<InterstitialPacing>() : nullptr;
}

void Stage7::PushAtari() {
  SetActive(AtariH, false);
}

// Neither lift is locked against the other or against itself: each press lifts again and schedules
// its own outcome; the clear and the game over keep their own once-only guards.
void Stage7::ClearUp() {
  Lift();
  Win(kOutcomeDelay);
}

void Stage7::OverUp() {
  Lift();
  anim::DelayedCall(*this, kOutcomeDelay, [this] { GameOver(); });
}

void Stage7::GameOver() {
  if (GameOverFlag) return;
  GameOverFlag = PlayGameOver(*this, Controller(), OverCanvas, AdScript);
}

void Stage7::Lift() {
  Sound(Sfx::Button);
  if (UpObject) {
    anim::MoveLocalY(*UpObject, kLiftY, kLiftSeconds, tween::Ease::OutCubic).Play();
  }
}

void RegisterStage7(engine::ComponentRegistry& registry) {
  BindStagePart<Stage7Part>(registry)
      .Field("Stage7UIButton", &Stage7Part::Stage7UIButton)
      .Op("Stage7UIbutton", &Stage7Part::Stage7UIbutton);
  AddDropRule(registry, {"ItemButton", "ButtonAtari", "", "ButtonOnSlot"}, &ButtonOnSlot);
  registry.Add<Stage7>("Stage7")
      .Field("UpObject", &Stage7::UpObject)
      .Field("AtariH", &Stage7::AtariH)
      .Field("OverCanvas", &Stage7::OverCanvas)
      .Op("PushAtari", &Stage7::PushAtari)
      .Op("ClearUp", &Stage7::ClearUp)
      .Op("OverUp", &Stage7::OverUp)
      .Op("GameOver", &Stage7::GameOver);
}

}  // namespace pomrit
