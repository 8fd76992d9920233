/*
 * Plays the opening of the clear scene and answers its buttons. Awake() hides what is to appear,
 * and Start() lays out the whole opening at once as delayed steps counted from the same moment.
 * The way to the epilogue runs through gozituFlag_: PushPlayGozitudan() gives the advert a handler
 * that raises it, and Update() takes it down and changes the scene on the engine's side.
 */
#include "frontend/stage_clear.h"

#include <functional>

#include "ads/admob.h"
#include "core/scene_change.h"
#include "core/share_game.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/panel.h"
#include "frontend/game_main_manager.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

void SetScale(const engine::ObjectRef& object, engine::Vec3 scale) {
  if (auto* o = object.get()) o->SetLocalScale(scale);
}

// Starts from whatever scale the object has at the time, so an object must already be folded to
// zero for this to look like popping in.
void ScaleTo(const engine::ObjectRef& object, engine::Vec3 to, double seconds) {
  if (auto* o = object.get()) anim::ScaleTo(*o, to, seconds).Play();
}

void StartMusic(engine::Engine& engine) {
  if (auto* manager = GameMainManager::Instance(engine)) manager->StartBGM();
}

}  // namespace

void StageClear::Awake() {
  // May find nothing, which is why each sound below checks the source first.
  audio = GetComponent<engine::AudioSource>();
  for (auto* hidden : {&TextCLEAR, &ButtonGozitudan, &ButtonShare, &Hukidasi, &Comment})
    SetScale(*hidden, {0, 0, 0});
  // Deactivated instead of scaled to zero, because it appears in one go at the end, without
  // growing.
  engine::SetActive(ButtonModoru, false);
}

void StageClear::Start() {
  StartMusic(engine());  // the last stage stopped it
  engine().settings().SetInt("PENGUIN", 1);
  if (auto* source = audio.get()) source->PlayOneShot(KodomoSE);
  ScaleTo(TextCLEAR, {1, 1.5f, 1}, 4.0);

  // Owned by this component: leaving the scene during the opening drops the steps not yet run.
  auto at = [this](double seconds, std::function<void(StageClear&)> step) {
    // The step receives the component as its argument, so the lambdas below need no captures of
    // their own.
    anim::DelayedCall(*this, seconds, [this, step = std::move(step)] { step(*this); });
  };
  // Each time is the one before plus the length of that animation: the title grows until 4.0, this
  // button until 4.3, the share button until 4.6, and the bubble with its comment until 4.7.
  // Changing one duration means moving the later times too.
  at(4.0, [](StageClear& s) { ScaleTo(s.ButtonGozitudan, {1, 1, 1}, 0.3); });
  at(4.3, [](StageClear& s) { ScaleTo(s.ButtonShare, {1, 1, 1}, 0.3); });
  at(4.6, [](StageClear& s) {
    ScaleTo(s.Hukidasi, {0.7f, 1, 1}, 0.1);
    ScaleTo(s.Comment, {0.7f, 1, 1}, 0.1);
  });
  at(4.7, [](StageClear& s) { engine::SetActive(s.ButtonModoru, true); });

  gozituFlag_->store(false);
}

void StageClear::Update() {
  // Reads and clears in one atomic step, so one reward starts one scene change although Update()
  // keeps running. A separate load and store could wipe out a reward raised between them.
  if (!gozituFlag_->exchange(false)) return;
  StartMusic(engine());
  ChangeScene(engine(), "GozituDanScene");
}

void StageClear::BackButton() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
  ChangeScene(engine(), "TitleScene");
}

void StageClear::ShareButton() {
  ShareGame(engine());
}

void StageClear::PushGozitudan() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
  if (auto* dialog = DialogGozitudan.get()) dialog->Show();
  ScaleTo(ImageGozitudan, {1, 1, 1}, 0.2);
}

void StageClear::PushPlayGozitudan() {
  AdMob* ads = AdMob::Instance();
  // Without an advert component the press does nothing, and the dialog stays open to be closed by
  // hand.
  if (!ads) return;
  std::weak_ptr<std::atomic<bool>> flag = gozituFlag_;
  ads->Show([flag] {
    // A successful lock() also keeps the flag alive until the store is done, even if the component
    // is destroyed meanwhile. Capturing `this` would give no such hold.
    if (auto f = flag.lock()) f->store(true);
  });
}

void StageClear::CloseGozitudan() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
  if (auto* dialog = DialogGozitudan.get()) dialog->Hide();
  // Set at once, with no animation, as the dialog is being hidden anyway.
  SetScale(ImageGozitudan, {0, 0, 0});
}

void RegisterStageClear(engine::ComponentRegistry& registry) {
  // No op leads straight to the epilogue: PushPlayGozitudan only asks for the advert.
  registry.Add<StageClear>("StageClear")
      .Field("TextCLEAR", &StageClear::TextCLEAR)
      .Field("Hukidasi", &StageClear::Hukidasi)
      .Field("Comment", &StageClear::Comment)
      .Field("ButtonGozitudan", &StageClear::ButtonGozitudan)
      .Field("ButtonShare", &StageClear::ButtonShare)
      .Field("ButtonModoru", &StageClear::ButtonModoru)
      .Field("ButtonSE", &StageClear::ButtonSE)
      .Field("KodomoSE", &StageClear::KodomoSE)
      .Field("ImageGozitudan", &StageClear::ImageGozitudan)
      .Field("GoButtonGozitudan", &StageClear::GoButtonGozitudan)
      .Field("DialogGozitudan", &StageClear::DialogGozitudan)
      .Op("BackButton", &StageClear::BackButton)
      .Op("ShareButton", &StageClear::ShareButton)
      .Op("PushGozitudan", &StageClear::PushGozitudan)
      .Op("PushPlayGozitudan", &StageClear::PushPlayGozitudan)
      .Op("CloseGozitudan", &StageClear::CloseGozitudan);
}

}  // namespace pomrit
