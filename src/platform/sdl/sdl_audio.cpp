#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/synth/sound_bank.h"
#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

constexpr int kChannels = 24;
constexpr int kRate = 44100;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Mono, like every clip of the sound bank, so that clips play without conversion.
bool OpenDevice() {
  return Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
}

// A Linux machine whose kernel knows no sound card. ALSA (and sndio, which plays through it), asked
// anyway, prints a screenful of its own errors to the terminal before it fails.
bool KernelHasNoSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!cards || !std::getline(cards, first)) return std::filesystem::exists("/proc/self");
  return first.find("no soundcards") != std::string::npos;
}

bool TryDriver(const char* name) {
  SDL_setenv("SDL_AUDIODRIVER", name, 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice()) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// The player's choice of driver (SDL_AUDIODRIVER) is tried as it stands. Otherwise SDL's drivers are
// tried in its own order, leaving out the stand-ins (silence, a file) and, where there is no card, the
// ALSA-backed ones.
// `why` keeps the first refusal, for the message.
bool OpenRealDevice(std::string& why) {
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (chosen && *chosen) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice()) return true;
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const bool noCard = KernelHasNoSoundCard();
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) drivers.emplace_back(SDL_GetAudioDriver(i));
  bool opened = false;
  for (const std::string& name : drivers) {
    if (name == "dummy" || name == "disk" || (noCard && (name == "alsa" || name == "sndio"))) continue;
    opened = TryDriver(name.c_str());
    if (opened) break;
    if (why.empty()) why = name + ": " + SDL_GetError();
  }
  SDL_setenv("SDL_AUDIODRIVER", "", 1);  // the next start chooses afresh
  if (opened) return true;
  if (why.empty()) why = "the system has no sound card";
  return false;
}

}  // namespace

void SdlAudio::FreeChunk::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio(PcmSource source, Log log) : source_(std::move(source)), log_(std::move(log)) {
  std::string why;
  if (!OpenRealDevice(why)) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice()) {
      if (log_) log_("no sound device (" + why + ") and no silent stand-in either: " + SDL_GetError());
      return;
    }
    silent_ = true;
    if (log_) log_("no sound device (" + why + "); playing silently");
  }
  open_ = true;
  Uint16 format = 0;
  Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
  deviceS16_ = format == AUDIO_S16SYS;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  waiting_.reserve(16);
#ifndef POMRIT_AUDIO_IN_FRAME
  worker_ = std::thread([this] { Work(); });
#endif
}

SdlAudio::~SdlAudio() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  ReleaseClips();
  if (open_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ReleaseClips() {
  if (open_) Mix_HaltChannel(-1);
  waiting_.clear();
  channels_.clear();
  voices_.clear();
  chunks_.clear();
  requested_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  made_.clear();
  queue_.clear();
}

// ---- the worker: synthesis and WAV images, nothing of SDL_mixer

void SdlAudio::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const std::string clip = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    Made made = Make(clip);
    lock.lock();
    made_.push_back(std::move(made));
    --busy_;
    done_.notify_all();
  }
}

SdlAudio::Made SdlAudio::Make(const std::string& clip) const {
  Made made{clip, source_ ? source_(clip) : Pcm{}, {}};
  const bool asIs = made.pcm.sampleRate == deviceRate_ && made.pcm.channels == deviceChannels_ && deviceS16_;
  if (made.pcm.samples && !made.pcm.samples->empty() && !asIs) {
    made.wav = engine::WavBytes(*made.pcm.samples, made.pcm.sampleRate, made.pcm.channels);
    made.pcm.samples = nullptr;
  }
  return made;
}

// Without a worker the frame makes the clips itself: every one asked for now (they are at the front of
// the queue), then at most one prefetch, so that no frame waits for the whole bank.
void SdlAudio::MakeInFrame(bool all) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool prefetched = false;
  while (!queue_.empty()) {
    const bool wanted = urgent_.count(queue_.front()) > 0;
    if (!wanted && prefetched && !all) break;
    const std::string clip = std::move(queue_.front());
    queue_.pop_front();
    urgent_.erase(clip);
    made_.push_back(Make(clip));
    prefetched = prefetched || !wanted;
  }
}

void SdlAudio::Request(const std::string& clip, bool urgent) {
  if (!open_ || chunks_.count(clip) || !requested_.insert(clip).second) {
    if (urgent && !chunks_.count(clip)) {
      // Wanted now: move it to the front if it is still queued behind prefetches.
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = std::find(queue_.begin(), queue_.end(), clip);
      if (it != queue_.end() && it != queue_.begin()) {
        queue_.erase(it);
        queue_.push_front(clip);
      }
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
#ifdef POMRIT_AUDIO_IN_FRAME
    if (urgent) urgent_.insert(clip);
#endif
    if (urgent) {
      queue_.push_front(clip);
    } else {
      queue_.push_back(clip);
    }
  }
  wake_.notify_one();
}

void SdlAudio::Prefetch(const std::vector<std::string>& clips) {
  for (const std::string& clip : clips) Request(clip, false);
}

void SdlAudio::Update() {
  if (!open_) return;
#ifdef POMRIT_AUDIO_IN_FRAME
  MakeInFrame(false);
#endif
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (made_.empty()) return;
    for (Made& made : made_) {
      ChunkPtr chunk;
      if (made.pcm.samples && !made.pcm.samples->empty()) {
        // Mix_QuickLoad_RAW only points at the samples; the bank keeps them.
        chunk.reset(
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(made.pcm.samples->data())),
                              static_cast<Uint32>(made.pcm.samples->size() * sizeof(std::int16_t))));
      } else if (!made.wav.empty()) {
        chunk.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(made.wav.data(), static_cast<int>(made.wav.size())), 1));
      }
      if (!chunk && (made.pcm.samples || !made.wav.empty()) && log_) {
        log_("clip " + made.clip + " could not be played: " + Mix_GetError());
      }
      chunks_[made.clip] = std::move(chunk);
    }
    made_.clear();
  }
  // Start, in the order they were asked for, the voices whose clips are here now.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    auto it = chunks_.find(waiting_[i].clip);
    if (it == chunks_.end()) {
      if (kept != i) waiting_[kept] = std::move(waiting_[i]);
      ++kept;
      continue;
    }
    if (it->second) Play(waiting_[i], it->second.get());
  }
  waiting_.resize(kept);
}

void SdlAudio::Settle() {
#ifdef POMRIT_AUDIO_IN_FRAME
  MakeInFrame(true);
#endif
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  }
  Update();
}

// ---- voices

void SdlAudio::Play(const Waiting& w, Mix_Chunk* chunk) {
  const int channel = Mix_PlayChannel(w.music ? kMusicChannel : -1, chunk, w.loop ? -1 : 0);
  if (channel < 0) return;
  Mix_Volume(channel, MixVolume(w.volume));
  if (paused_) Mix_Pause(channel);
  if (auto old = voices_.find(channel); old != voices_.end()) channels_.erase(old->second);
  channels_[w.voice] = channel;
  voices_[channel] = w.voice;
}

void SdlAudio::StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
  if (!open_ || !clip) return;
  const Waiting w{voice, clip.name, loop, loop && clip.loops, volume};
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) {
    if (it->second) Play(w, it->second.get());
    return;
  }
  waiting_.push_back(w);
  Request(clip.name, true);
}

int SdlAudio::ChannelOf(engine::VoiceId voice) const {
  const auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  const auto owner = voices_.find(it->second);
  // SDL hands a finished channel to the next clip; the voice only owns it while nobody else has it.
  return owner != voices_.end() && owner->second == voice ? it->second : -1;
}

void SdlAudio::StopVoice(engine::VoiceId voice) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [voice](const Waiting& w) { return w.voice == voice; }),
                 waiting_.end());
  const int channel = ChannelOf(voice);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    voices_.erase(channel);
  }
  channels_.erase(voice);
}

void SdlAudio::SetVoiceVolume(engine::VoiceId voice, float volume) {
  for (Waiting& w : waiting_) {
    if (w.voice == voice) w.volume = volume;
  }
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::VoicePlaying(engine::VoiceId voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; })) {
    return true;
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlAudio::MusicPlaying() const {
  return open_ && Mix_Playing(kMusicChannel) != 0;
}

void SdlAudio::PauseAll() {
  paused_ = true;
  if (open_) Mix_Pause(-1);
}

void SdlAudio::ResumeAll() {
  paused_ = false;
  if (open_) Mix_Resume(-1);
}

}  // namespace sdlfront
