// The stage's effects wait their turn: a request plays only once the controller's own source is
// silent, so sounds asked for together follow one another instead of piling up.

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace pomrit {

const std::vector<SoundKey>& SoundKeys() {
  using G = GameManager;
  static const std::vector<SoundKey> keys = {
      {Sfx::Get, "GETSE", "GetSE", &G::GetSE},
      {Sfx::Miss, "MISSSE", "MissSE", &G::MissSE},
      {Sfx::GameOver, "GAMEOVERSE", "GameOverSE", &G::GameOverSE},
      {Sfx::Button, "BUTTONSE", "ButtonSE", &G::ButtonSE},
      {Sfx::Ok, "OKSE", "OkSE", &G::OkSE},
      {Sfx::Clear, "CLEARSE", "ClearSE", &G::ClearSE},
      {Sfx::Stage3Sao, "STAGE3SAOSE", "Stage3SaoSE", &G::Stage3SaoSE},
      {Sfx::Stage3Azi, "STAGE3AZISE", "Stage3AziSE", &G::Stage3AziSE},
      {Sfx::OpenKey, "OPENKEY", "OpenKeySE", &G::OpenKeySE},
      {Sfx::Work, "WORKSE", "WorkSE", &G::WorkSE},
      {Sfx::Dageki, "DAGEKISE", "DagekiSE", &G::DagekiSE},
      {Sfx::Garvix, "GARVIXSE", "GarvixSE", &G::GarvixSE},
      {Sfx::Saru, "SARUSE", "SaruSE", &G::SaruSE},
      {Sfx::Bomb, "BOMBSE", "BombSE", &G::BombSE},
      {Sfx::Stage11, "STAGE11SE", "Stage11SE", &G::Stage11SE},
  };
  return keys;
}

std::map<std::string, engine::AudioClip> BuildSoundRegistry(const GameManager& gm) {
  std::map<std::string, engine::AudioClip> registry;
  for (const SoundKey& k : SoundKeys()) registry.emplace(k.key, gm.*k.clip);
  return registry;
}

std::string GameManager::Sound(Sfx sound) {
  for (const SoundKey& k : SoundKeys())
    if (k.id == sound) return GetSound(k.key);
  engine().log().Write("unknown sound: " + std::to_string(static_cast<int>(sound)));
  return {};
}

std::string GameManager::GetSound(std::string SEname) {
  // The clip fields are filled when the scene loads and never change after, so the table is read
  // once; the source is looked up once too.
  if (SeDic.empty()) SeDic = BuildSoundRegistry(*this);
  if (!audio) audio = GetComponent<engine::AudioSource>();
  // A key outside the table plays nothing, and says so: a misspelt key would otherwise be silence.
  if (SeDic.find(SEname) == SeDic.end()) engine().log().Write("unknown sound key: " + SEname);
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
