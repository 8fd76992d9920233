#pragma once
// Where sound actually goes. The SDL front end implements this to play the sound bank's samples; a
// headless run has no output at all. The engine's mixer decides what plays and when on the game clock
// and only tells the output; the output never reports back, so what the game sees is the same with or
// without a sound card.

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A new voice: the clip from its start, repeating when `loop`.
  virtual void StartVoice(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
