/*
 * Keeps two maps, voice to channel and channel to voice, and counts a voice as owning a channel
 * only while both agree. Stops and volume changes pass that check first, so a late call for a
 * voice whose channel was reused leaves the new sound alone.
 */
#include "platform/sdl/mixer_output.h"

namespace sdlfront {

void MixerOutput::StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
  const int channel = loop && clip.loops ? audio_.PlayMusic(clip.name, volume, true)
                                         : audio_.PlayOneShot(clip.name, volume, loop);
  // Nothing started: both maps stay as they were.
  if (channel < 0) return;
  if (auto old = voices_.find(channel); old != voices_.end()) channels_.erase(old->second);
  channels_[voice] = channel;
  voices_[channel] = voice;
}

int MixerOutput::ChannelOf(engine::VoiceId voice) const {
  const auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  const auto owner = voices_.find(it->second);
  return owner != voices_.end() && owner->second == voice ? it->second : -1;
}

void MixerOutput::StopVoice(engine::VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) {
    audio_.StopChannel(channel);
    voices_.erase(channel);
  }
  channels_.erase(voice);
}

void MixerOutput::SetVoiceVolume(engine::VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) audio_.SetChannelVolume(channel, volume);
}

}  // namespace sdlfront
