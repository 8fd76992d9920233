/*
 * Holds the single audio source that outlives scene changes and plays the music and the shared
 * sounds through it. Awake settles which copy survives and only then fetches the source; without
 * one the sound calls do nothing. The three title buttons sound first and then change scene.
 */
#include "frontend/game_main_manager.h"

#include "core/scene_change.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/store/settings_store.h"

namespace pomrit {

void GameMainManager::Awake() {
  // Not CheckInstance: a duplicate takes its whole object with it, audio source and all, so that only
  // one music source ever plays.
  if (Instance(engine()) != this) {
    // The copy's music must not start on its way out (its source wakes after this).
    if (auto* source = GetComponent<engine::AudioSource>()) source->playOnAwake = false;
    engine().Destroy(gameObject());
    // Returning here leaves audio empty, so sound calls on this copy stay silent.
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  audio = GetComponent<engine::AudioSource>();
}

engine::AudioSource* GameMainManager::audioSource() const {
  return audio.get();
}

void GameMainManager::StartBGM() {
  if (auto* source = audio.get(); source && !source->IsPlaying()) source->Play();
}

void GameMainManager::StopBGM() {
  if (auto* source = audio.get()) source->Stop();
}

void GameMainManager::GetButtonSE() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
}

void GameMainManager::GetSaruSE() {
  if (auto* source = audio.get()) source->PlayOneShot(SaruSE);
}

void GameMainManager::PushStartButtton() {
  GetButtonSE();
  // Nothing stored reads as 0 and leads to Asobikata. Leaving that scene through its own exit
  // stores 1, so the next press goes to StageSelect.
  const int seen = engine().settings().GetInt("ASOBIKATA", 0);
  ChangeScene(engine(), seen > 0 ? "StageSelect" : "Asobikata");
}

void GameMainManager::PushAsobikataButtton() {
  GetButtonSE();
  // Opened from here before any finished viewing, the film still leads on to the first stage;
  // afterwards it returns to the title.
  ChangeScene(engine(), "Asobikata");
}

void GameMainManager::PushCreditButtton() {
  GetButtonSE();
  ChangeScene(engine(), "CreditScene");
}

void RegisterGameMainManager(engine::ComponentRegistry& registry) {
  registry.Add<GameMainManager>("GameMainManager")
      .Field("ButtonSE", &GameMainManager::ButtonSE)
      .Field("SaruSE", &GameMainManager::SaruSE)
      .Op("StartBGM", &GameMainManager::StartBGM)
      .Op("StopBGM", &GameMainManager::StopBGM)
      .Op("GetButtonSE", &GameMainManager::GetButtonSE)
      .Op("GetSaruSE", &GameMainManager::GetSaruSE)
      .Op("PushStartButtton", &GameMainManager::PushStartButtton)
      .Op("PushAsobikataButtton", &GameMainManager::PushAsobikataButtton)
      .Op("PushCreditButtton", &GameMainManager::PushCreditButtton);
}

}  // namespace pomrit
