#pragma once
// What the player chooses in the settings panel, kept in the settings store and applied at once:
// the language and the levels of the music and of the sound effects. Read back before the first scene
// loads, so the game opens as it was left.

#include <string>

namespace engine {
class Engine;
}

namespace pomrit {

inline constexpr const char* kLanguageKey = "LANGUAGE";     // 0 the system's, 1 Japanese, 2 English
inline constexpr const char* kSeVolumeKey = "VOLUME_SE";    // 0..kVolumeSteps, never stored: full
inline constexpr const char* kBgmVolumeKey = "VOLUME_BGM";  // 0..kVolumeSteps, never stored: full
inline constexpr const char* kSeMuteKey = "MUTE_SE";        // 1 muted
inline constexpr const char* kBgmMuteKey = "MUTE_BGM";      // 1 muted
inline constexpr int kVolumeSteps = 10;

enum class Channel { Effects, Music };

// Language, volumes and mutes from the store into the engine (language) and the mixer.
void ApplyPlayerSettings(engine::Engine& engine);

void ChooseLanguage(engine::Engine& engine, const std::string& language);  // "ja" or "en"
int VolumeStep(engine::Engine& engine, Channel channel);                    // 0..kVolumeSteps
void SetVolumeStep(engine::Engine& engine, Channel channel, int step);      // clamped, stored, heard
bool Muted(engine::Engine& engine, Channel channel);
void SetMuted(engine::Engine& engine, Channel channel, bool muted);
// Forgets how far the player got (stages cleared, the how-to-play and the ending seen), as on a first
// start; the choices of the settings panel stay.
void ResetProgress(engine::Engine& engine);

}  // namespace pomrit
