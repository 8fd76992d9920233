#include "stages/stage12.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stages/smoke_reveal.h"

namespace pomrit {

namespace {

// Every fifth frame: the reels' speed is tied to the frame rate.
constexpr int kFlipEvery = 5;
constexpr double kOutcomeDelay = 0.6;

// One running reel's flip. The potato follows the old symbol and the fish the new one, so the first
// flip keeps the fish that every reel starts with and the second is the first change seen.
void Flip(bool stopped, bool& symbol, const engine::ObjectRef& fish, const engine::ObjectRef& potato) {
  if (stopped) return;
  engine::SetActive(potato, symbol);
  symbol = !symbol;
  engine::SetActive(fish, symbol);
}

// A running reel's symbol slides down through its window over the frames it shows, so the eye can
// follow one symbol onto the next and time the stop; a stopped reel's sits still on the line.
constexpr float kSlide = 30;

void Slide(bool stopped, int frame, const engine::ObjectRef& fish, const engine::ObjectRef& potato) {
  const float phase = static_cast<float>(frame % kFlipEvery) / kFlipEvery;
  const float y = stopped ? 0 : kSlide - 2 * kSlide * phase;
  for (const engine::ObjectRef* symbol : {&fish, &potato}) {
    if (engine::GameObject* o = symbol->get()) {
      const engine::Vec3 at = o->localPosition();
      o->SetLocalPosition({at.x, y, at.z});
    }
  }
}

}  // namespace

void Stage12::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  for (auto* potato : {&BoxImo1, &BoxImo2, &BoxImo3}) engine::SetActive(*potato, false);
  for (auto* fish : {&BoxAzi1, &BoxAzi2, &BoxAzi3}) engine::SetActive(*fish, true);
  if (Azi) Azi->SetLocalScale({0, 0, 0});
  if (Imo) Imo->SetLocalScale({0, 0, 0});
}

void Stage12::Update() {
  ++frames;
  Slide(reel1Stopped, frames, BoxAzi1, BoxImo1);
  Slide(reel2Stopped, frames, BoxAzi2, BoxImo2);
  Slide(reel3Stopped, frames, BoxAzi3, BoxImo3);
  if (frames % kFlipEvery != 0) return;
  Flip(reel1Stopped, slot1, BoxAzi1, BoxImo1);
  Flip(reel2Stopped, slot2, BoxAzi2, BoxImo2);
  Flip(reel3Stopped, slot3, BoxAzi3, BoxImo3);
}

void Stage12::StopSlot1() {
  Stop(reel1Stopped, slot1, Pressed1);
}
void Stage12::StopSlot2() {
  Stop(reel2Stopped, slot2, Pressed2);
}
void Stage12::StopSlot3() {
  Stop(reel3Stopped, slot3, Pressed3);
}

void Stage12::Stop(bool& stopped, bool& symbol, const engine::ObjectRef& pressed) {
  stopped = !stopped;
  engine::SetActive(pressed, stopped);
  if (!stopped) return;  // set running again, silently
  // Before the first flip every reel shows the fish while its symbol still reads false; a reel
  // stopped then counts as what it shows, or three fish on screen could be judged a loss or nothing.
  if (frames < kFlipEvery) symbol = true;
  if (audioSource) audioSource->PlayOneShot(BUTTONSE);
  engine().log().Write(symbol ? "True" : "False");
  CheckSlot();
}

void Stage12::CheckSlot() {
  if (!reel1Stopped || !reel2Stopped || !reel3Stopped) return;
  const bool fish = slot1 && slot2 && slot3;
  const bool potatoes = !slot1 && !slot2 && !slot3;
  if (!fish && !potatoes) return;
  // The first line-up stands: reels restarted and stopped again reveal nothing more, so the big potato
  // never grows over a won stage, nor the fish over a lost one.
  if (Underway() != StageOutcome::None) return;
  SmokeReveal({SmokeTemplate, GameLayer.get(), audioSource.get(), SmokeSE}, fish ? Azi.get() : Imo.get());
  if (fish) {
    Win(kOutcomeDelay, Azi);
  } else {
    Lose(Imo, kOutcomeDelay, Imo);
  }
}

void RegisterStage12(engine::ComponentRegistry& registry) {
  registry.Add<Stage12>("Stage12")
      .Field("Azi", &Stage12::Azi)
      .Field("Imo", &Stage12::Imo)
      .Field("SmokeTemplate", &Stage12::SmokeTemplate)
      .Field("GameLayer", &Stage12::GameLayer)
      .Field("BoxAzi1", &Stage12::BoxAzi1)
      .Field("BoxImo1", &Stage12::BoxImo1)
      .Field("BoxAzi2", &Stage12::BoxAzi2)
      .Field("BoxImo2", &Stage12::BoxImo2)
      .Field("BoxAzi3", &Stage12::BoxAzi3)
      .Field("BoxImo3", &Stage12::BoxImo3)
      .Field("BUTTONSE", &Stage12::BUTTONSE)
      .Field("SmokeSE", &Stage12::SmokeSE)
      .Field("Pressed1", &Stage12::Pressed1)
      .Field("Pressed2", &Stage12::Pressed2)
      .Field("Pressed3", &Stage12::Pressed3)
      .Op("StopSlot1", &Stage12::StopSlot1)
      .Op("StopSlot2", &Stage12::StopSlot2)
      .Op("StopSlot3", &Stage12::StopSlot3)
      .Op("CheckSlot", &Stage12::CheckSlot);
}

}  // namespace pomrit
