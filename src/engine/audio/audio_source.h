#pragma once
// Plays clips from its object. `Play` starts `clip` (replacing what Play started before), `PlayOneShot`
// adds a clip over whatever plays, `Stop` silences both, and `IsPlaying` is true while any of them still
// sounds. Times follow the game clock, so IsPlaying is exact in headless runs.
//
// Trace: every start of a clip emits "sound OBJECT CLIP DURATION" (duration to 3 decimals), except Play on
// a looping source (background music), which emits "music OBJECT CLIP"; stopping that music emits
// "music-stop OBJECT".

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;  // plays when its scene starts (a copy removed at load never sounds)

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  bool IsPlaying() const;

  void Start() override;
  void OnDestroy() override;

  std::uint64_t sourceId() const;

 private:
  mutable std::uint64_t id_ = 0;
};

}  // namespace engine
