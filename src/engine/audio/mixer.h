#pragma once
// The simulated mixer: every voice with its start and end on the game clock. It is the one truth of
// what plays; an AudioOutput, when there is one, is told of every start and stop.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace engine {

class Mixer {
 public:
  struct Voice {
    VoiceId id = 0;
    std::uint64_t source = 0;
    AudioClip clip;
    double start = 0;
    double end = 0;  // loops never end by themselves
    bool loop = false;
    bool oneShot = false;
    float volume = 1;  // the source's own; the output hears it times its bus's
  };

  // Looping voices are the music; everything else is a sound effect. The player sets each one's level.
  enum class Bus { Music, Effects };
  // 0 (silent) to 1; what already sounds changes at once.
  void SetBusVolume(Bus bus, float volume);
  float busVolume(Bus bus) const { return bus == Bus::Music ? musicVolume_ : effectsVolume_; }

  void SetOutput(AudioOutput* output) { output_ = output; }  // not owned; null for none
  void SetNow(double now);                                   // the game clock, each frame
  double now() const { return now_; }

  VoiceId Start(std::uint64_t source, const AudioClip& clip, bool loop, bool oneShot, float volume);
  void StopSource(std::uint64_t source);           // everything of the source
  void StopMain(std::uint64_t source);             // what Play started, leaving one-shots
  bool IsPlaying(std::uint64_t source) const;      // any voice of the source still sounding
  bool IsMainPlaying(std::uint64_t source) const;  // what Play started (music included)
  void SetSourceVolume(std::uint64_t source, float volume);
  std::uint64_t NewSource() { return ++lastSource_; }

  // Voices still sounding now, oldest first.
  std::vector<Voice> Playing() const;

 private:
  bool Sounding(const Voice& v) const { return v.loop || v.end > now_ + 1e-9; }
  void Forget();  // drops voices that have ended
  float Heard(const Voice& v) const { return v.volume * busVolume(v.loop ? Bus::Music : Bus::Effects); }

  std::vector<Voice> voices_;
  AudioOutput* output_ = nullptr;
  double now_ = 0;
  VoiceId lastVoice_ = 0;
  std::uint64_t lastSource_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
