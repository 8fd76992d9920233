/*
 * Reads and writes the player's choices in the settings store and passes them on to the engine and
 * the mixer. The two volume and mute setters store first and then call Hear, which reads the
 * values back through the same getters, so the mixer follows what is stored.
 */
#include "frontend/player_settings.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/store/settings_store.h"

namespace pomrit {

namespace {

const char* VolumeKey(Channel channel) {
  return channel == Channel::Music ? kBgmVolumeKey : kSeVolumeKey;
}

const char* MuteKey(Channel channel) {
  return channel == Channel::Music ? kBgmMuteKey : kSeMuteKey;
}

void Hear(engine::Engine& engine, Channel channel) {
  // Muting sends 0 but leaves the stored step alone, so unmuting brings the old level back. The
  // cast keeps the fraction: step 7 of 10 gives 0.7.
  const float level = Muted(engine, channel) ? 0.0f : static_cast<float>(VolumeStep(engine, channel)) / kVolumeSteps;
  engine.audio().SetBusVolume(channel == Channel::Music ? engine::Mixer::Bus::Music : engine::Mixer::Bus::Effects,
                              level);
}

}  // namespace

void ApplyPlayerSettings(engine::Engine& engine) {
  const int language = engine.settings().GetInt(kLanguageKey, 0);
  // With 0, or a value other than 1 and 2, the engine keeps the language it has.
  if (language == 1) engine.SetLanguage("ja");
  if (language == 2) engine.SetLanguage("en");
  Hear(engine, Channel::Effects);
  Hear(engine, Channel::Music);
}

void ChooseLanguage(engine::Engine& engine, const std::string& language) {
  // When the engine refuses the language, the stored choice stays as it was.
  if (!engine.SetLanguage(language)) return;
  engine.settings().SetInt(kLanguageKey, language == "en" ? 2 : 1);
}

int VolumeStep(engine::Engine& engine, Channel channel) {
  // Clamped on reading too, so a stored 15 counts as 10.
  return std::clamp(engine.settings().GetInt(VolumeKey(channel), kVolumeSteps), 0, kVolumeSteps);
}

void SetVolumeStep(engine::Engine& engine, Channel channel, int step) {
  engine.settings().SetInt(VolumeKey(channel), std::clamp(step, 0, kVolumeSteps));
  Hear(engine, channel);
}

bool Muted(engine::Engine& engine, Channel channel) {
  return engine.settings().GetInt(MuteKey(channel), 0) == 1;
}

void SetMuted(engine::Engine& engine, Channel channel, bool muted) {
  engine.settings().SetInt(MuteKey(channel), muted ? 1 : 0);
  Hear(engine, channel);
}

void ResetProgress(engine::Engine& engine) {
  // With "CLEAR" at 0 the stage select opens no stage beyond the first.
  engine.settings().SetInt("CLEAR", 0);
  engine.settings().SetInt("ASOBIKATA", 0);
  engine.settings().SetInt("PENGUIN", 0);
}

}  // namespace pomrit
