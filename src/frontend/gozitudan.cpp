/*
 * Plays the epilogue as a fixed timetable of delayed calls. Awake puts everything into its hidden
 * starting state, Start times the title and the fade-in, and PlayAnime, called at 6 s, lays out
 * the whole walk and finale at once from the length of the stage list. Each Pass takes one step
 * through PengunWork and moves one picture, which StagePicture looks up. The members x, y and PW
 * carry the penguin's shape from step to step.
 */
#include "frontend/gozitudan.h"

#include <functional>
#include <string>

#include "core/scene_change.h"
#include "core/share_game.h"
#include "core/stage_list.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

// Taken off the scale at each step: twenty steps bring the penguin from 3 by 2 to 1.5 by 1.5. The
// amounts do not depend on the list, so after 30 stages it would be 0.75 by 1.25.
constexpr float kStepX = 0.075f;
constexpr float kStepY = 0.025f;

// This helper and the two below skip a reference that has no object, so a picture the scene leaves
// out does not stop the film.
void SetScale(const engine::ObjectRef& object, engine::Vec3 scale) {
  if (auto* o = object.get()) o->SetLocalScale(scale);
}

void ScaleTo(const engine::ObjectRef& object, engine::Vec3 to, double seconds) {
  if (auto* o = object.get()) anim::ScaleTo(*o, to, seconds).Play();
}

void MoveXTo(const engine::ObjectRef& object, float x, double seconds) {
  if (auto* o = object.get()) anim::MoveLocalX(*o, x, seconds).Play();
}

using Picture = engine::ObjectRef Gozitudan::*;
// Stage order matters: stage n is entry n - 1, both when a picture is looked up and when the
// fields are registered.
constexpr Picture kPictures[Gozitudan::kStagePictures] = {
    &Gozitudan::ImageStage1,  &Gozitudan::ImageStage2,  &Gozitudan::ImageStage3,  &Gozitudan::ImageStage4,
    &Gozitudan::ImageStage5,  &Gozitudan::ImageStage6,  &Gozitudan::ImageStage7,  &Gozitudan::ImageStage8,
    &Gozitudan::ImageStage9,  &Gozitudan::ImageStage10, &Gozitudan::ImageStage11, &Gozitudan::ImageStage12,
    &Gozitudan::ImageStage13, &Gozitudan::ImageStage14, &Gozitudan::ImageStage15, &Gozitudan::ImageStage16,
    &Gozitudan::ImageStage17, &Gozitudan::ImageStage18, &Gozitudan::ImageStage19, &Gozitudan::ImageStage20,
};

// Null when the object is absent or carries no Image; callers check for it.
engine::Image* ImageOf(const engine::ObjectRef& object) {
  auto* o = object.get();
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void Gozitudan::Awake() {
  audio = GetComponent<engine::AudioSource>();
  engine::SetActive(JumpPengun, false);
  engine::SetActive(BackButton, false);
  // These are hidden by scale instead of being switched off, because the finale shows them by
  // growing them from zero.
  for (auto* hidden : {&TextDiet, &ShareButton, &TextHukidasi, &Hukidasi}) SetScale(*hidden, {0, 0, 0});
  if (auto* image = ImageOf(BasePenguin)) image->color = {1, 1, 1, 0};
  x = 3;
  y = 2;
  SetScale(Penguin, {x, y, 1});
  engine::SetActive(Penguin, false);
  if (engine::GameObject* strip = stageStrip.get(); strip && stageCard) {
    // A list of 23 stages makes cards for 21, 22 and 23. They are added in stage order because
    // StagePicture finds them by position.
    for (int stage = kStagePictures + 1; stage <= StagesOf(engine()).count(); ++stage) {
      engine::GameObject* card = engine().Instantiate(stageCard, *strip);
      if (!card) continue;
      card->SetName("ImageStage" + std::to_string(stage));
      engine::GameObject* number = card->Find("Number");
      // A card without this child or its text is still used, only its number is not filled in.
      if (engine::GameObject* label = number ? number->Find("Label") : nullptr) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(stage);
      }
      laterCards_.emplace_back(card);
    }
  }
}

void Gozitudan::Start() {
  engine().settings().SetInt("PENGUIN", 2);
  // The title arrives at 1 s, rests until 3 s and is gone at 4 s, when the penguin starts to fade
  // in.
  MoveXTo(TextGozitudan, -375, 1.0);

  // Every timed step belongs to this component, so none runs once the film has been left.
  anim::DelayedCall(*this, 3.0, [this] { MoveXTo(TextGozitudan, -1125, 1.0); });
  anim::DelayedCall(*this, 4.0, [this] {
    if (auto* image = ImageOf(BasePenguin)) anim::FadeImage(*image, 1, 1.0).Play();
  });
  // The fade ends at 5 s, so the penguin stands for a second before the walking one takes its
  // place.
  anim::DelayedCall(*this, 6.0, [this] {
    engine::SetActive(BasePenguin, false);
    engine::SetActive(Penguin, true);
    PlayAnime();
  });
}

void Gozitudan::PlayAnime() {
  // The walk looks back over the whole game: a step for every stage of the list, each with its
  // picture when the scene gives one, and the finale once they have all passed.
  const int stages = StagesOf(engine()).count();
  Pass(1);
  for (int stage = 2; stage <= stages; ++stage)
    anim::DelayedCall(*this, stage - 1, [this, stage] { Pass(stage); });
  // Stage n starts n - 1 seconds into the walk and passes for one second, so this is the moment
  // the last picture is through. With 20 stages that is 26 s into the film, and the last pop-ups
  // start at 28.3 s.
  const double walked = stages;

  // Hands the component to each step as an argument, so the steps below need no captures of their
  // own.
  auto at = [this](double seconds, std::function<void(Gozitudan&)> step) {
    anim::DelayedCall(*this, seconds, [this, step = std::move(step)] { step(*this); });
  };
  at(walked, [](Gozitudan& g) {
    if (auto* source = g.audio.get()) source->PlayOneShot(g.ClearSE);
    engine::SetActive(g.Penguin, false);
    engine::SetActive(g.JumpPengun, true);
  });
  at(walked + 1, [](Gozitudan& g) { ScaleTo(g.TextDiet, {1, 1, 1}, 1.0); });
  at(walked + 2, [](Gozitudan& g) { ScaleTo(g.ShareButton, {1, 1, 1}, 0.3); });
  at(walked + 2.3, [](Gozitudan& g) {
    // The bubble is mirrored, its text is not.
    ScaleTo(g.Hukidasi, {-0.7f, 1, 1}, 0.3);
    ScaleTo(g.TextHukidasi, {0.7f, 1, 1}, 0.3);
    // Awake switched this button off, so until now it offered no way out of the film.
    engine::SetActive(g.BackButton, true);
  });
}

// The picture grows on its way to -450 and shrinks back on its way to -900, half a second each. It
// is through after one second, just as the next stage's pass begins.
void Gozitudan::Pass(int stage) {
  PengunWork();
  MoveXTo(StagePicture(stage), -450, 0.5);
  ScaleTo(StagePicture(stage), {3, 3, 1}, 0.5);
  anim::DelayedCall(*this, 0.5, [this, stage] {
    MoveXTo(StagePicture(stage), -900, 0.5);
    ScaleTo(StagePicture(stage), {1, 1, 1}, 0.5);
  });
}

// With twenty bound pictures, stage 20 is kPictures[19] and stage 21 is laterCards_[0]. A stage
// outside both ranges gives an empty reference, which the movement helpers ignore, so the penguin
// still takes its step.
engine::ObjectRef Gozitudan::StagePicture(int stage) const {
  if (stage < 1) return {};
  if (stage <= kStagePictures) return this->*kPictures[stage - 1];
  const auto later = static_cast<std::size_t>(stage - kStagePictures - 1);
  return later < laterCards_.size() ? laterCards_[later] : engine::ObjectRef();
}

void Gozitudan::PengunWork() {
  x -= kStepX;
  y -= kStepY;
  if (auto* source = audio.get()) source->PlayOneShot(AsiOtoSE);
  // The sign goes only into the scale that is set, never into x, which keeps counting down. The
  // first step gives 2.925 by 1.975, the second -2.85 by 1.95.
  SetScale(Penguin, {PW ? -x : x, y, 1});
  PW = !PW;
}

void Gozitudan::PushBackButton() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
  ChangeScene(engine(), "TitleScene");
}

void Gozitudan::PushShareButton() {
  ShareGame(engine());
}

void RegisterGozitudan(engine::ComponentRegistry& registry) {
  auto type = registry.Add<Gozitudan>("Gozitudan");
  type.Field("BasePenguin", &Gozitudan::BasePenguin)
      .Field("Penguin", &Gozitudan::Penguin)
      .Field("JumpPengun", &Gozitudan::JumpPengun)
      .Field("TextGozitudan", &Gozitudan::TextGozitudan);
  // Uses the lookup table itself, so the names ImageStage1 to ImageStage20 bind to the pictures
  // that StagePicture returns for those stages.
  for (int stage = 1; stage <= Gozitudan::kStagePictures; ++stage)
    type.Field("ImageStage" + std::to_string(stage), kPictures[stage - 1]);
  type.Field("stageCard", &Gozitudan::stageCard)
      .Field("stageStrip", &Gozitudan::stageStrip)
      .Field("TextDiet", &Gozitudan::TextDiet)
      .Field("ShareButton", &Gozitudan::ShareButton)
      .Field("BackButton", &Gozitudan::BackButton)
      .Field("Hukidasi", &Gozitudan::Hukidasi)
      .Field("TextHukidasi", &Gozitudan::TextHukidasi)
      .Field("AsiOtoSE", &Gozitudan::AsiOtoSE)
      .Field("ButtonSE", &Gozitudan::ButtonSE)
      .Field("ClearSE", &Gozitudan::ClearSE)
      .Op("PushBackButton", &Gozitudan::PushBackButton)
      .Op("PushShareButton", &Gozitudan::PushShareButton);
}

}  // namespace pomrit
