#pragma once
// The one persistent main manager: background music, the shared button sound, the monkey's sound, and
// the title screen's three ways on. It lives from the first scene to the end of the run; a copy that a
// later scene brings removes its whole object as soon as that scene loads.
#include <string>

#include "core/stage_shell.h"
#include "engine/audio/audio_clip.h"
#include "frontend/singleton_behaviour_fast.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine

namespace pomrit {

class GameMainManager : public SingletonBehaviourFast<GameMainManager>, public StageShell {
 public:
  static constexpr const char* kTypeName = "GameMainManager";

  // Set by the scene content.
  engine::AudioClip ButtonSE;
  engine::AudioClip SaruSE;

  static GameMainManager* Instance(engine::Engine& engine) {
    return SingletonBehaviourFast<GameMainManager>::Instance(engine);
  }

  void Awake() override;

  // Starts the music unless it already plays, so it never restarts from the beginning.
  void StartBGM() override;
  void StopBGM() override;
  // One-shots over the music; they overlap each other and are never queued.
  void GetButtonSE() override;
  void GetSaruSE() override;

  void PushStartButtton();
  void PushAsobikataButtton();
  void PushCreditButtton();

  engine::AudioSource* audioSource() const;

 private:
  engine::ComponentRef<engine::AudioSource> audio;
};

void RegisterGameMainManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
