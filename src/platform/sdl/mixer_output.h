#pragma once
// The engine's mixer decides what sounds when, on the game clock; this plays what it decides through
// SDL2_mixer. Music (a looping clip made to loop) gets the music channel, everything else any free one.

#include <unordered_map>

#include "engine/audio/audio_output.h"
#include "platform/sdl/sdl_audio.h"

namespace sdlfront {

class MixerOutput : public engine::AudioOutput {
 public:
  explicit MixerOutput(SdlAudio& audio) : audio_(audio) {}

  void StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoiceVolume(engine::VoiceId voice, float volume) override;

 private:
  // The channel a voice was given, if that channel still belongs to it (SDL reuses finished channels).
  int ChannelOf(engine::VoiceId voice) const;

  SdlAudio& audio_;
  std::unordered_map<engine::VoiceId, int> channels_;
  std::unordered_map<int, engine::VoiceId> voices_;
};

}  // namespace sdlfront
