#include "stages/stage20.h"

#include <string>

#include "core/scene_change.h"
#include "core/stage_list.h"
#include "core/stage_shell.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

constexpr engine::Vec3 kSquashed{0.6f, 0.5f, 1};
constexpr engine::Vec3 kCanAtRest{0.6f, 0.6f, 1};
constexpr double kSquashTime = 0.1;
constexpr int kStage = 20;

// Every fish leaves the can's mouth and lands on the penguin; only how far it swings out on the way
// is random.
constexpr engine::Vec3 kThrowFrom{-360, -388, 0};
constexpr float kArcLeft = -720;
constexpr float kArcRight = 0;
constexpr float kArcMiddleY = -100;
constexpr float kLandY = -21;
constexpr double kFlight = 2;
constexpr int kPathResolution = 10;

constexpr int kGrowEvery = 10;
constexpr float kGrowStep = 0.1f;
constexpr double kGrowTime = 0.1;
// More than this many landings raises the flag; the next landing ends the stage.
constexpr int kLandingsToEnd = 200;

constexpr double kWhiteFade = 2;
constexpr double kLeaveAfter = 2.5;

}  // namespace

void Stage20::Start() {
  if (StageShell* shell = FindStageShell(engine())) shell->StopBGM();
  audioSource = GetComponent<engine::AudioSource>();
  SetActive(Panel, false);
  Pen_Score = 0;
  PenX = 0.5f;
  PenY = 0.5f;
}

void Stage20::TapKan() {
  if (engine::GameObject* can = Kan.get()) {
    anim::ScaleTo(*can, kSquashed, kSquashTime).Play();
    anim::DelayedCall(*this, kSquashTime, [this] {
      if (Kan) anim::ScaleTo(*Kan, kCanAtRest, kSquashTime).Play();
    });
  }
  if (audioSource) audioSource->PlayOneShot(GetSE);

  const float x = engine().random().Range(kArcLeft, kArcRight);
  engine::GameObject* fish = (Azi && ImageBack) ? engine().Instantiate(Azi, *ImageBack) : nullptr;
  engine::ObjectRef thrown(fish);
  if (fish) {
    fish->SetLocalPosition(kThrowFrom);
    anim::LocalPath(*fish, {{kThrowFrom.x, kThrowFrom.y, 1}, {x, kArcMiddleY, 1}, {kThrowFrom.x, kLandY, 1}},
                    kFlight, kPathResolution)
        .Play();
  }
  // The landing belongs to this script, not to the fish: it counts even when the fish itself is gone.
  anim::DelayedCall(*this, kFlight, [this, thrown] { Land(thrown); });
}

void Stage20::Land(const engine::ObjectRef& fish) {
  if (fish) engine().Destroy(*fish);
  ++Pen_Score;
  if (!ClearFlag) {
    CheckPenguin();
    return;
  }
  Ending();
}

void Stage20::CheckPenguin() {
  if (Pen_Score % kGrowEvery == 0) {
    PenX += kGrowStep;
    PenY += kGrowStep;
    if (Penguin) anim::ScaleTo(*Penguin, {PenX, PenY, 1}, kGrowTime).Play();
    engine().log().Write(std::to_string(Pen_Score));
  }
  if (Pen_Score > kLandingsToEnd) ClearFlag = true;
}

void Stage20::Ending() {
  if (ending_) return;
  ending_ = true;
  engine::GameObject* panel = Panel.get();
  if (panel) {
    panel->SetActive(true);
    if (auto* image = panel->GetComponent<engine::Image>()) {
      image->color = engine::Color{1, 1, 1, 0};
      anim::FadeImage(*image, 1, kWhiteFade).Play();
    }
  }
  anim::DelayedCall(*this, kLeaveAfter, [this] {
    // Straight in, no fader: the white cover is this stage's own. Whatever still moves is put on its
    // end and every pending step dropped, so nothing of this stage runs into the clear scene.
    ChangeScene(engine(), StagesOf(engine()).After(kStage), Transition::Direct);
    anim::KillAll(engine(), true);
  });
}

void RegisterStage20(engine::ComponentRegistry& registry) {
  using S = Stage20;
  registry.Add<S>("Stage20")
      .Field("Kan", &S::Kan)
      .Field("Penguin", &S::Penguin)
      .Field("Azi", &S::Azi)
      .Field("ImageBack", &S::ImageBack)
      .Field("Panel", &S::Panel)
      .Field("GetSE", &S::GetSE)
      .Op("TapKan", &S::TapKan)
      .Op("CheckPenguin", &S::CheckPenguin);
}

}  // namespace pomrit
