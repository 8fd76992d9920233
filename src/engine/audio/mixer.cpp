/*
 * Keeps the list of voices and judges from the game clock which of them sound, passing starts,
 * stops and volume changes to the output if there is one. SetNow moves the clock and drops ended
 * voices, so it has to run before questions about a new frame. Voices are appended as they start
 * and removal keeps their order, which gives Playing its oldest-first result.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace engine {

void Mixer::SetNow(double now) {
  now_ = now;
  // A 1.5 s clip started at 2.0 ends at 3.5 and is dropped once the clock reaches that; loops
  // stay.
  Forget();
}

VoiceId Mixer::Start(std::uint64_t source, const AudioClip& clip, bool loop, bool oneShot, float volume) {
  Voice v;
  v.id = ++lastVoice_;
  v.source = source;
  v.clip = clip;
  v.start = now_;
  v.end = now_ + clip.duration;
  v.loop = loop;
  v.oneShot = oneShot;
  v.volume = volume;
  voices_.push_back(v);
  if (output_) output_->StartVoice(v.id, clip, loop, Heard(v));
  return v.id;
}

void Mixer::StopSource(std::uint64_t source) {
  // The output is told first, while the ids are still in the list.
  for (const Voice& v : voices_) {
    if (v.source == source && output_) output_->StopVoice(v.id);
  }
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }),
      voices_.end());
}

void Mixer::StopMain(std::uint64_t source) {
  auto isMain = [&](const Voice& v) { return v.source == source && !v.oneShot; };
  for (const Voice& v : voices_) {
    if (isMain(v) && output_) output_->StopVoice(v.id);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), isMain), voices_.end());
}

bool Mixer::IsPlaying(std::uint64_t source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && Sounding(v); });
}

bool Mixer::IsMainPlaying(std::uint64_t source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && !v.oneShot && Sounding(v); });
}

void Mixer::SetSourceVolume(std::uint64_t source, float volume) {
  for (Voice& v : voices_) {
    if (v.source != source) continue;
    // Stores the source's own level; Heard applies the bus factor, so 0.5 on a bus at 0.5 is heard
    // at 0.25.
    v.volume = volume;
    if (output_) output_->SetVoiceVolume(v.id, Heard(v));
  }
}

void Mixer::SetBusVolume(Bus bus, float volume) {
  (bus == Bus::Music ? musicVolume_ : effectsVolume_) = std::clamp(volume, 0.0f, 1.0f);
  // The level is already stored, so voices started later use it even if no output is set now.
  if (!output_) return;
  for (const Voice& v : voices_) {
    if ((v.loop ? Bus::Music : Bus::Effects) == bus) output_->SetVoiceVolume(v.id, Heard(v));
  }
}

std::vector<Mixer::Voice> Mixer::Playing() const {
  std::vector<Voice> out;
  for (const Voice& v : voices_) {
    if (Sounding(v)) out.push_back(v);
  }
  return out;
}

void Mixer::Forget() {
  // The output ends finished voices by itself; only the bookkeeping goes.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !Sounding(v); }),
                voices_.end());
}

}  // namespace engine
