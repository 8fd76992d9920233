/*
 * Steps through a cycle of four piano phrases, one per tap. A tap sets Renda, plays the clip
 * PianoCode selects, starts a slide and a light, and moves PianoCode on at once. A delayed call
 * kPhrase later puts slider and light back and clears Renda, so taps in between are dropped. Start
 * fetches the audio source; without it the phrases run silent.
 */
#include "stages/stage17.h"

#include "engine/anim/anim.h"
#include "engine/component_registry.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kPhrase = 2.2;             // a phrase, and the slide that goes with it
constexpr float kSlideEndX = -850;          // off the left of the stage
constexpr engine::Vec3 kRest{120, 320, 0};  // where the slider waits for its next turn
// Used for the press and again for the release, so the dip lasts 0.2 s, well inside the 2.2 s
// lock.
constexpr double kSquash = 0.1;
}  // namespace

void Stage17::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  SetActive(Lulumel1, true);
  SetActive(Lulumel2, false);
  for (const engine::ObjectRef& light : Tunes) SetActive(light, false);
}

void Stage17::TapLulumel() {
  if (Renda) return;
  Renda = true;

  if (engine::GameObject* player = Lulumel1.get()) {
    anim::ScaleTo(*player, {1, 0.9f, 1}, kSquash).Play();
    anim::DelayedCall(*player, kSquash, [this] {
      if (engine::GameObject* p = Lulumel1.get()) anim::ScaleTo(*p, {1, 1, 1}, kSquash).Play();
    });
  }

  const engine::AudioClip* clips[] = {&Piano1, &Piano2, &Piano3, &Piano4};
  // PianoCode runs from 1 to 4, so phrase 1 reads clips[0].
  const engine::AudioClip& clip = *clips[PianoCode - 1];
  if (audioSource && clip) audioSource->PlayOneShot(clip);

  // The fish has its turn on the third phrase, which is also when Lulumel gets carried away.
  engine::ObjectRef slider = PianoCode == 3 ? Azi : Imo;
  if (PianoCode == 3) SetActive(Lulumel2, true);
  if (PianoCode == 4) SetActive(Lulumel2, false);
  if (engine::GameObject* s = slider.get()) anim::MoveLocalX(*s, kSlideEndX, kPhrase).Play();
  // With fewer lights than phrases the later ones get none: two lights leave phrases 3 and 4 dark.
  const engine::ObjectRef light =
      PianoCode <= static_cast<int>(Tunes.size()) ? Tunes[static_cast<std::size_t>(PianoCode - 1)] : nullptr;
  SetActive(light, true);

  // Slider and light are captured by value because PianoCode has already moved on when this runs.
  anim::DelayedCall(*this, kPhrase, [this, slider, light] {
    Renda = false;
    if (engine::GameObject* s = slider.get()) s->SetLocalPosition(kRest);
    SetActive(light, false);
  });

  // Wraps 4 back to 1.
  PianoCode = PianoCode + 1 > 4 ? 1 : PianoCode + 1;
}

void RegisterStage17(engine::ComponentRegistry& registry) {
  registry.Add<Stage17>("Stage17")
      .Field("Piano1", &Stage17::Piano1)
      .Field("Piano2", &Stage17::Piano2)
      .Field("Piano3", &Stage17::Piano3)
      .Field("Piano4", &Stage17::Piano4)
      .Field("Azi", &Stage17::Azi)
      .Field("Imo", &Stage17::Imo)
      .Field("Lulumel1", &Stage17::Lulumel1)
      .Field("Tunes", &Stage17::Tunes)
      .Field("Lulumel2", &Stage17::Lulumel2)
      .Op("TapLulumel", &Stage17::TapLulumel);
}

}  // namespace pomrit
