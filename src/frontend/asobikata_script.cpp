/*
 * Plays a short demonstration by moving, scaling and switching scene objects on a fixed timetable,
 * then leaves the scene. Awake sets the opening state and reads whether the film was seen before,
 * and Start begins HowTo after a second. HowTo schedules all its steps at once, the last being
 * PushSkip, so skipping and watching to the end finish the same way.
 */
#include "frontend/asobikata_script.h"

#include <functional>

#include "core/scene_change.h"
#include "core/stage_list.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "frontend/game_main_manager.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

// Like the two helpers below, does nothing when the reference gives no object.
void SetScale(const engine::ObjectRef& object, engine::Vec3 scale) {
  if (auto* o = object.get()) o->SetLocalScale(scale);
}

void MoveTo(const engine::ObjectRef& object, engine::Vec3 to, double seconds) {
  // Returns at once while the move plays on, so calls in a row run side by side.
  if (auto* o = object.get()) anim::MoveLocal(*o, to, seconds).Play();
}

void ScaleTo(const engine::ObjectRef& object, engine::Vec3 to, double seconds) {
  if (auto* o = object.get()) anim::ScaleTo(*o, to, seconds).Play();
}

}  // namespace

void AsobikataScript::Awake() {
  // These are hidden by scale because they later grow into view; the ones below are switched on
  // whole.
  for (auto* comment : {&Comment1, &Comment2, &Comment3}) SetScale(*comment, {0, 0, 0});
  for (auto* shown : {&Comment4_1, &Comment4_2, &UiHint, &UiMenu, &UiRight}) SetActive(*shown, false);
  // With nothing saved the value reads 0, so KIDOKU is true on a first viewing. PushSkip saves 1.
  if (engine().settings().GetInt("ASOBIKATA", 0) <= 0) KIDOKU = true;
}

void AsobikataScript::Start() {
  anim::DelayedCall(*this, 1.0, [this] { HowTo(); });
}

// Times count from this call, one second after Start, so the film leaves by itself 15.5 seconds
// in. A second call would lay another timetable over the first.
void AsobikataScript::HowTo() {
  // Each later row of the timetable, at its time from the film's start. The calls belong to this
  // component, so none runs once the scene has been left.
  auto at = [this](double seconds, std::function<void(AsobikataScript&)> step) {
    // Each delayed call owns its step, since `at` is gone long before the steps run.
    anim::DelayedCall(*this, seconds, [this, step = std::move(step)] { step(*this); });
  };

  ScaleTo(Comment1, {1, 1, 1}, 0.1);
  // Arrives at 1.0, just as the next row presses. The later moves are timed the same way, each
  // over before its object moves again.
  MoveTo(Hand, {-122, -148, 0}, 1.0);

  at(1.0, [](AsobikataScript& s) { SetScale(s.Hand, {0.4f, 0.4f, 0.5f}); });  // the hand presses
  at(1.5, [](AsobikataScript& s) { SetScale(s.Hand, {0.5f, 0.5f, 0.5f}); });  // and lifts
  at(2.0, [](AsobikataScript& s) { MoveTo(s.Key, {-180, -340, 0}, 1.0); });
  at(4.0, [](AsobikataScript& s) {
    SetActive(s.Comment1, false);
    ScaleTo(s.Comment2, {1, 1, 1}, 0.3);
    MoveTo(s.Hand, {-160, -390, 0}, 1.0);
  });
  at(5.0, [](AsobikataScript& s) { SetScale(s.Hand, {0.4f, 0.4f, 0.3f}); });
  at(5.3, [](AsobikataScript& s) {  // the drag
    // Key and Hand both travel by (280, 250) in the same second, so the hand keeps its offset of
    // (20, -50) and seems to carry the key.
    MoveTo(s.Key, {100, -90, 0}, 1.0);
    MoveTo(s.Hand, {120, -140, 0}, 1.0);
  });
  at(6.3, [](AsobikataScript& s) {
    SetActive(s.Key, false);
    SetActive(s.Kinko, false);
    ScaleTo(s.Azi, {0.5f, 0.5f, 1}, 1.0);
    MoveTo(s.Azi, {-110, -90, 0}, 1.0);
    SetScale(s.Hand, {0.5f, 0.5f, 0.1f});
    MoveTo(s.Hand, {220, -360, 0}, 1.0);
  });
  at(8.0, [](AsobikataScript& s) {
    SetActive(s.Comment2, false);
    ScaleTo(s.Comment3, {1, 1, 1}, 0.3);
  });
  // Back to where the first press took place, to repeat the same gesture.
  at(9.0, [](AsobikataScript& s) { MoveTo(s.Hand, {-122, -148, 0}, 1.0); });
  at(10.0, [](AsobikataScript& s) { SetScale(s.Hand, {0.4f, 0.4f, 0.5f}); });
  at(10.5, [](AsobikataScript& s) { SetScale(s.Hand, {0.5f, 0.5f, 0.5f}); });
  at(12.5, [](AsobikataScript& s) {
    SetActive(s.Hand, false);
    SetActive(s.Comment3, false);
    for (auto* shown : {&s.Comment4_1, &s.Comment4_2, &s.UiHint, &s.UiMenu, &s.UiRight})
      SetActive(*shown, true);
  });
  // Dropped with the other pending steps if PushSkip has already run, so the scene is not changed
  // twice.
  at(14.5, [](AsobikataScript& s) { s.PushSkip(); });
}

void AsobikataScript::PushSkip() {
  // Every animation jumps to its end; the film's pending steps are dropped without running.
  anim::KillAll(engine(), true);
  if (auto* manager = GameMainManager::Instance(engine())) manager->GetButtonSE();
  // KIDOKU was read in Awake, so saving this now does not alter the choice below.
  engine().settings().SetInt("ASOBIKATA", 1);
  // The first viewing leads into the first stage; a later one goes back to the title.
  ChangeScene(engine(), KIDOKU ? StagesOf(engine()).Scene(1) : "TitleScene");
}

// The strings are the names by which fields and operations are registered, separate from the C++
// members: renaming a member leaves them as they are.
void RegisterAsobikataScript(engine::ComponentRegistry& registry) {
  registry.Add<AsobikataScript>("AsobikataScript")
      .Field("Comment1", &AsobikataScript::Comment1)
      .Field("Comment2", &AsobikataScript::Comment2)
      .Field("Comment3", &AsobikataScript::Comment3)
      .Field("Comment4_1", &AsobikataScript::Comment4_1)
      .Field("Comment4_2", &AsobikataScript::Comment4_2)
      .Field("Kinko", &AsobikataScript::Kinko)
      .Field("Azi", &AsobikataScript::Azi)
      .Field("Key", &AsobikataScript::Key)
      .Field("Hand", &AsobikataScript::Hand)
      .Field("SkipButton", &AsobikataScript::SkipButton)
      .Field("UiHint", &AsobikataScript::UiHint)
      .Field("UiMenu", &AsobikataScript::UiMenu)
      .Field("UiRight", &AsobikataScript::UiRight)
      .Op("HowTo", &AsobikataScript::HowTo)
      .Op("PushSkip", &AsobikataScript::PushSkip);
}

}  // namespace pomrit
