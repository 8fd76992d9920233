/*
 * Plays an object's clips by starting voices in the engine's mixer under one source id, and writes
 * a trace line for each start. The mixer knows what still sounds; the component holds just its
 * settings and that id.
 */
#include "engine/audio/audio_source.h"

#include <cstdio>

#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/trace.h"

namespace engine {

namespace {

std::string Seconds3(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", s);
  return buffer;
}

}  // namespace

std::uint64_t AudioSource::sourceId() const {
  // Zero means no id yet; the mixer counts from 1.
  if (id_ == 0) id_ = engine().audio().NewSource();
  return id_;
}

void AudioSource::Play() {
  if (!clip) return;
  Mixer& mixer = engine().audio();
  mixer.StopMain(sourceId());
  mixer.Start(sourceId(), clip, loop, false, volume);
  if (loop) {
    engine().trace().Emit("music", gameObject().name() + " " + clip.name);
  } else {
    engine().trace().Emit("sound", gameObject().name() + " " + clip.name + " " + Seconds3(clip.duration));
  }
}

void AudioSource::Stop() {
  Mixer& mixer = engine().audio();
  // Asked before StopSource, which removes the voice this check looks for.
  if (loop && mixer.IsMainPlaying(sourceId())) engine().trace().Emit("music-stop", gameObject().name());
  mixer.StopSource(sourceId());
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (!shot) return;
  // The scale is multiplied in once, at the start: volume 0.5 at scale 0.5 gives 0.25.
  engine().audio().Start(sourceId(), shot, false, true, volume * volumeScale);
  engine().trace().Emit("sound", gameObject().name() + " " + shot.name + " " + Seconds3(shot.duration));
}

bool AudioSource::IsPlaying() const {
  return engine().audio().IsPlaying(sourceId());
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  // Without an id nothing was started, so there is nothing to stop.
  if (id_ != 0) Stop();
}

}  // namespace engine
