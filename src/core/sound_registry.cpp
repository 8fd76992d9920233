// The stage's effects wait their turn: a request plays only once the controller's own source is
// silent, so sounds asked for together follow one another instead of piling up.

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"

namespace pomrit {

std::map<std::string, engine::AudioClip> BuildSoundRegistry(const GameManager& gm) {
  return {
      {"GETSE", gm.GetSE},
      {"MISSSE", gm.MissSE},
      {"GAMEOVERSE", gm.GameOverSE},
      {"BUTTONSE", gm.ButtonSE},
      {"OKSE", gm.OkSE},
      {"CLEARSE", gm.ClearSE},
      {"STAGE3SAOSE", gm.Stage3SaoSE},
      {"STAGE3AZISE", gm.Stage3AziSE},
      {"OPENKEY", gm.OpenKeySE},
      {"WORKSE", gm.WorkSE},
      {"DAGEKISE", gm.DagekiSE},
      {"GARVIXSE", gm.GarvixSE},
      {"SARUSE", gm.SaruSE},
      {"BOMBSE", gm.BombSE},
      {"STAGE11SE", gm.Stage11SE},
  };
}

std::string GameManager::GetSound(std::string SEname) {
  SeDic = BuildSoundRegistry(*this);
  audio = GetComponent<engine::AudioSource>();
  functionType callback = [this, SEname] {
    const auto it = SeDic.find(SEname);
    if (it == SeDic.end() || !it->second || !audio) return;
    audio->PlayOneShot(it->second);
  };
  Checking(std::move(callback));
  return SEname;
}

engine::RoutineHandle GameManager::Checking(functionType callback) {
  // Routines of this component run in the order they were started, so pending requests keep their order.
  return StartRoutine([this, callback = std::move(callback), waited = false]() mutable {
    if (!waited) {
      waited = true;
      return engine::Wait::FixedStep();
    }
    if (audio && audio->IsPlaying()) return engine::Wait::FixedStep();
    callback();
    return engine::Wait::Done();
  });
}

}  // namespace pomrit
