#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/synth/sound_bank.h"

namespace sdlfront {
namespace {

constexpr int kChannels = 24;
constexpr int kFullVolume = 128;
// How much of a stream the worker measures before it looks for other clips to make (about a millisecond
// of work), and how much a frame measures where there is no worker.
constexpr std::int64_t kMeasureSlice = engine::SoundBank::kSampleRate / 4;
constexpr std::int64_t kMeasureInFrame = engine::SoundBank::kSampleRate * 2;

int ChannelVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullVolume));
}

// A Linux machine whose kernel knows no sound card. ALSA (and sndio, which plays through it), asked
// anyway, prints a screenful of its own errors to the terminal before it fails.
bool KernelHasNoSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!cards || !std::getline(cards, first)) return std::filesystem::exists("/proc/self");
  return first.find("no soundcards") != std::string::npos;
}

// Mono, like every clip of the sound bank, so that clips play without conversion; SDL converts the mix for
// a card that wants something else.
SDL_AudioDeviceID OpenDevice(void* audio, void (*mix)(void*, Uint8*, int)) {
  SDL_AudioSpec want{};
  want.freq = engine::SoundBank::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = mix;
  want.userdata = audio;
  SDL_AudioSpec got{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
}

SDL_AudioDeviceID TryDriver(const char* name, void* audio, void (*mix)(void*, Uint8*, int)) {
  SDL_setenv("SDL_AUDIODRIVER", name, 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (const SDL_AudioDeviceID device = OpenDevice(audio, mix)) return device;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return 0;
}

// The player's choice of driver (SDL_AUDIODRIVER) is tried as it stands. Otherwise SDL's drivers are
// tried in its own order, leaving out the stand-ins (silence, a file) and, where there is no card, the
// ALSA-backed ones.
// `why` keeps the first refusal, for the message.
SDL_AudioDeviceID OpenRealDevice(std::string& why, void* audio, void (*mix)(void*, Uint8*, int)) {
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (chosen && *chosen) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      if (const SDL_AudioDeviceID device = OpenDevice(audio, mix)) return device;
    }
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  const bool noCard = KernelHasNoSoundCard();
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) drivers.emplace_back(SDL_GetAudioDriver(i));
  SDL_AudioDeviceID device = 0;
  for (const std::string& name : drivers) {
    if (name == "dummy" || name == "disk" || (noCard && (name == "alsa" || name == "sndio"))) continue;
    device = TryDriver(name.c_str(), audio, mix);
    if (device) break;
    if (why.empty()) why = name + ": " + SDL_GetError();
  }
  SDL_setenv("SDL_AUDIODRIVER", "", 1);  // the next start chooses afresh
  if (device) return device;
  if (why.empty()) why = "the system has no sound card";
  return 0;
}

}  // namespace

SdlAudio::Locked::Locked(const SdlAudio& audio) : device_(audio.device_) {
  if (device_) SDL_LockAudioDevice(device_);
}

SdlAudio::Locked::~Locked() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudio::SdlAudio(PcmSource source, Log log)
    : source_(std::move(source)), log_(std::move(log)), mix_(kChannels), sum_(4096), streamed_(4096) {
  std::string why;
  device_ = OpenRealDevice(why, this, MixInto);
  if (!device_) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = OpenDevice(this, MixInto);
    if (!device_) {
      if (log_) log_("no sound device (" + why + ") and no silent stand-in either: " + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    silent_ = true;
    if (log_) log_("no sound device (" + why + "); playing silently");
  }
  open_ = true;
  waiting_.reserve(16);
  SDL_PauseAudioDevice(device_, 0);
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
  if (device_) SDL_CloseAudioDevice(device_);
  if (open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the sound thread, with the device locked: every playing channel, added up and held within 16 bits.
void SdlAudio::MixInto(void* audio, Uint8* buffer, int bytes) {
  auto& self = *static_cast<SdlAudio*>(audio);
  auto* out = reinterpret_cast<std::int16_t*>(buffer);
  int count = bytes / static_cast<int>(sizeof(std::int16_t));
  while (count > 0) {
    const int n = std::min(count, static_cast<int>(self.sum_.size()));
    self.Mix(out, n);
    out += n;
    count -= n;
  }
}

void SdlAudio::Mix(std::int16_t* out, int count) {
  std::int32_t* sum = sum_.data();
  std::fill_n(sum, count, 0);
  for (Channel& c : mix_) {
    if (!c.playing) continue;
    if (c.stream) {
      // The music goes round from its start at its end, without a gap.
      for (int done = 0; done < count;) {
        if (c.stream->position() >= c.stream->size()) c.stream->Rewind();
        const std::int64_t from = c.stream->position();
        c.stream->Render(streamed_.data() + done, count - done);
        done += static_cast<int>(c.stream->position() - from);
      }
      for (int i = 0; i < count; ++i) sum[i] += streamed_[static_cast<std::size_t>(i)] * c.volume / kFullVolume;
      continue;
    }
    for (int i = 0; i < count && c.playing;) {
      const int n = static_cast<int>(std::min<std::int64_t>(count - i, c.length - c.at));
      const std::int16_t* from = c.samples + c.at;
      for (int k = 0; k < n; ++k) sum[i + k] += from[k] * c.volume / kFullVolume;
      i += n;
      c.at += n;
      if (c.at >= c.length) {
        c.at = 0;
        c.playing = c.loop;
      }
    }
  }
  for (int i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

void SdlAudio::ReleaseClips() {
  {
    const Locked locked(*this);
    for (Channel& c : mix_) c = Channel{};
  }
  waiting_.clear();
  channels_.clear();
  voices_.clear();
  clips_.clear();
  requested_.clear();
  std::unique_lock<std::mutex> lock(mutex_);
  queue_.clear();
  // What the worker holds now goes with the bank: it is waited for (a stretch of measuring, or one short
  // clip), not finished.
  releasing_ = true;
  done_.wait(lock, [this] { return busy_ == 0; });
  releasing_ = false;
  measuring_.clear();
  made_.clear();
}

// ---- the worker: synthesis, nothing of the device

void SdlAudio::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return stop_ || (begun_ && !releasing_ && (!queue_.empty() || !measuring_.empty()));
    });
    if (stop_) return;  // a stream half measured is simply dropped
    MakeNext(lock, kMeasureSlice);
  }
}

// One step of the work, with the lock held on entry and on return (not in between): the next clip asked
// for, or else a stretch of the oldest stream's measuring. False when there was nothing to do.
bool SdlAudio::MakeNext(std::unique_lock<std::mutex>& lock, std::int64_t measure) {
  if (!queue_.empty()) {
    const std::string clip = std::move(queue_.front());
    queue_.pop_front();
    urgent_.erase(clip);
    ++busy_;
    lock.unlock();
    Made made{clip, source_ ? source_(clip) : Pcm{}};
    lock.lock();
    --busy_;
    if (made.pcm.stream) {
      measuring_.push_back(std::move(made));
    } else {
      made_.push_back(std::move(made));
    }
    done_.notify_all();
    return true;
  }
  if (measuring_.empty()) return false;
  Made& oldest = measuring_.front();  // only this thread adds or takes streams while busy_ is held
  ++busy_;
  lock.unlock();
  const bool measured = oldest.pcm.stream->MeasureSome(measure);
  lock.lock();
  --busy_;
  if (measured) {
    made_.push_back(std::move(oldest));
    measuring_.pop_front();
  }
  done_.notify_all();
  return true;
}

// Without a worker the frame makes the clips itself: every one asked for now (they are at the front of
// the queue), then at most one prefetch and a stretch of a stream's measuring, so that no frame waits for
// the whole bank or the whole music.
void SdlAudio::MakeInFrame(bool all) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!begun_) return;
  bool prefetched = false;
  while (!queue_.empty()) {
    const bool wanted = urgent_.count(queue_.front()) > 0;
    if (!wanted && prefetched && !all) break;
    prefetched = prefetched || !wanted;
    MakeNext(lock, 0);
  }
  if (all) {
    while (MakeNext(lock, kMeasureInFrame)) {
    }
  } else if (queue_.empty()) {
    MakeNext(lock, kMeasureInFrame);
  }
}

void SdlAudio::Begin() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    begun_ = true;
  }
  wake_.notify_all();
}

void SdlAudio::Request(const std::string& clip, bool urgent) {
  if (!open_ || clips_.count(clip) || !requested_.insert(clip).second) {
    if (urgent && !clips_.count(clip)) {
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
      Clip& clip = clips_[made.clip];
      if (made.pcm.stream) {
        clip.stream = std::move(made.pcm.stream);
      } else if (made.pcm.samples && !made.pcm.samples->empty()) {
        clip.samples = made.pcm.samples;
      }
    }
    made_.clear();
  }
  // Start, in the order they were asked for, the voices whose clips are here now.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    auto it = clips_.find(waiting_[i].clip);
    if (it == clips_.end()) {
      if (kept != i) waiting_[kept] = std::move(waiting_[i]);
      ++kept;
      continue;
    }
    Play(waiting_[i], it->second);
  }
  waiting_.resize(kept);
}

void SdlAudio::Settle() {
  Begin();
#ifdef POMRIT_AUDIO_IN_FRAME
  MakeInFrame(true);
#endif
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && measuring_.empty() && busy_ == 0; });
  }
  Update();
}

// ---- voices

void SdlAudio::Play(const Waiting& w, Clip& clip) {
  // A stream plays only as the music, on its own channel; as anything else it is left out.
  if (clip.stream ? !w.music : !clip.samples) return;
  int channel = kMusicChannel;
  const Locked locked(*this);
  if (!w.music) {
    channel = -1;
    for (int c = kMusicChannel + 1; c < kChannels && channel < 0; ++c) {
      if (!mix_[static_cast<std::size_t>(c)].playing) channel = c;
    }
    if (channel < 0) return;  // every channel busy: this one is not heard
  }
  Channel& c = mix_[static_cast<std::size_t>(channel)];
  c = Channel{};
  if (clip.stream) {
    c.stream = clip.stream.get();
    c.stream->Rewind();  // the clip from its start
  } else {
    c.samples = clip.samples->data();
    c.length = static_cast<std::int64_t>(clip.samples->size());
  }
  c.loop = w.loop;
  c.volume = ChannelVolume(w.volume);
  c.playing = true;
  if (auto old = voices_.find(channel); old != voices_.end()) channels_.erase(old->second);
  channels_[w.voice] = channel;
  voices_[channel] = w.voice;
}

void SdlAudio::StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
  if (!open_ || !clip) return;
  const Waiting w{voice, clip.name, loop, loop && clip.loops, volume};
  if (auto it = clips_.find(clip.name); it != clips_.end()) {
    Play(w, it->second);
    return;
  }
  waiting_.push_back(w);
  Request(clip.name, true);
}

int SdlAudio::ChannelOf(engine::VoiceId voice) const {
  const auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  const auto owner = voices_.find(it->second);
  // A finished channel goes to the next clip; the voice only owns it while nobody else has it.
  return owner != voices_.end() && owner->second == voice ? it->second : -1;
}

void SdlAudio::StopVoice(engine::VoiceId voice) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [voice](const Waiting& w) { return w.voice == voice; }),
                 waiting_.end());
  const int channel = ChannelOf(voice);
  if (channel >= 0) {
    const Locked locked(*this);
    mix_[static_cast<std::size_t>(channel)].playing = false;
    voices_.erase(channel);
  }
  channels_.erase(voice);
}

void SdlAudio::SetVoiceVolume(engine::VoiceId voice, float volume) {
  for (Waiting& w : waiting_) {
    if (w.voice == voice) w.volume = volume;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  const Locked locked(*this);
  mix_[static_cast<std::size_t>(channel)].volume = ChannelVolume(volume);
}

bool SdlAudio::VoicePlaying(engine::VoiceId voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; })) {
    return true;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return false;
  const Locked locked(*this);
  return mix_[static_cast<std::size_t>(channel)].playing;
}

bool SdlAudio::MusicPlaying() const {
  if (!open_) return false;
  const Locked locked(*this);
  return mix_[kMusicChannel].playing;
}

// The device stops asking for sound: every channel stays where it is, and nothing is mixed meanwhile.
void SdlAudio::PauseAll() {
  if (device_) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudio::ResumeAll() {
  if (device_) SDL_PauseAudioDevice(device_, 0);
}

}  // namespace sdlfront
