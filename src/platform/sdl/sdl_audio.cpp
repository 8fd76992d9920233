#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "synth/sound_bank.h"

namespace sdlfront {
namespace {

// How much of a stream the worker measures before it looks for other clips to make (about a millisecond
// of work), and how much a frame measures where there is no worker.
constexpr std::int64_t kMeasureSlice = SdlAudio::kRate / 4;
constexpr std::int64_t kMeasureInFrame = SdlAudio::kRate * 2;
// The sound card's buffer, in samples: some 23 ms, short enough that a tap is heard at once.
constexpr Uint16 kBufferSamples = 1024;
static_assert(synth::SoundBank::kSampleRate == SdlAudio::kRate && synth::SoundBank::kChannels == 1,
              "the mix plays the bank's samples as they are");

int MixLevel(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * synth::ChannelMix::kFullLevel));
}

// A Linux machine whose kernel knows no sound card. ALSA (and sndio, which plays through it), asked
// anyway, prints a screenful of its own errors to the terminal before it fails.
bool KernelHasNoSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (!cards || !std::getline(cards, first)) return std::filesystem::exists("/proc/self");
  return first.find("no soundcards") != std::string::npos;
}

// What the main thread does to the mix, with the sound thread kept out meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

// The bank's own format and nothing else: where the card wants another, SDL converts the finished mix.
bool SdlAudio::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = Fill;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  return device_ != 0;
}

bool SdlAudio::TryDriver(const char* name) {
  SDL_setenv("SDL_AUDIODRIVER", name, 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenDevice()) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// The player's choice of driver (SDL_AUDIODRIVER) is tried as it stands. Otherwise SDL's drivers are
// tried in its own order, leaving out the stand-ins (silence, a file) and, where there is no card, the
// ALSA-backed ones.
// `why` keeps the first refusal, for the message.
bool SdlAudio::OpenRealDevice(std::string& why) {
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

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudio*>(self)->mix_.Mix(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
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
  waiting_.reserve(16);
  SDL_PauseAudioDevice(device_, 0);  // silence until the first clip starts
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
  if (device_) SDL_CloseAudioDevice(device_);  // the sound thread ends here
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ReleaseClips() {
  {
    DeviceLock lock(device_);
    mix_.Halt(-1);  // from here on the sound thread touches no clip and no stream
  }
  waiting_.clear();
  channels_.clear();
  voices_.clear();
  clips_.clear();
  streams_.clear();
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

// ---- the worker: synthesis, nothing of SDL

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
      if (made.pcm.stream) {
        auto streamed = std::make_unique<Streamed>();
        streamed->stream = std::move(made.pcm.stream);
        streams_[made.clip] = std::move(streamed);
      }
      const bool playable = made.pcm.samples && !made.pcm.samples->empty();
      clips_[made.clip] = playable ? made.pcm.samples : nullptr;  // made: nothing to wait for any more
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
    Play(waiting_[i], it->second, StreamOf(waiting_[i].clip));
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

SdlAudio::Streamed* SdlAudio::StreamOf(const std::string& clip) const {
  const auto it = streams_.find(clip);
  return it == streams_.end() ? nullptr : it->second.get();
}

// On the sound thread, with the device's lock held: the music's next samples, round its loop without a
// gap. The channel's level is applied to them afterwards, as to any clip.
void SdlAudio::Streamed::Next(std::int16_t* out, std::size_t n) {
  synth::ClipStream& clip = *stream;
  if (rewind) {
    rewind = false;
    clip.Rewind();
  }
  auto left = static_cast<std::int64_t>(n);
  while (left > 0) {
    if (clip.position() >= clip.size()) clip.Rewind();
    const std::int64_t from = clip.position();
    clip.Render(out, left);
    out += clip.position() - from;
    left -= clip.position() - from;
  }
}

// ---- voices

void SdlAudio::Play(const Waiting& w, const std::vector<std::int16_t>* samples, Streamed* streamed) {
  // A stream plays only as the music, on its own channel; as anything else it is left out.
  if (streamed && !w.music) return;
  if (!streamed && !samples) return;
  const int wanted = w.music ? kMusicChannel : -1;
  int channel = -1;
  {
    DeviceLock lock(device_);
    if (streamed) {
      streamed->rewind = true;  // the clip from its start
      channel = mix_.Play(wanted, streamed, MixLevel(w.volume));
    } else {
      channel = mix_.Play(wanted, samples->data(), samples->size(), w.loop, MixLevel(w.volume));
    }
    if (channel >= 0 && paused_) mix_.Pause(channel);
  }
  if (channel < 0) return;  // every channel busy: this one is not heard
  if (auto old = voices_.find(channel); old != voices_.end()) channels_.erase(old->second);
  channels_[w.voice] = channel;
  voices_[channel] = w.voice;
}

void SdlAudio::StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) {
  if (!open_ || !clip) return;
  const Waiting w{voice, clip.name, loop, loop && clip.loops, volume};
  if (auto it = clips_.find(clip.name); it != clips_.end()) {
    Play(w, it->second, StreamOf(clip.name));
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
    DeviceLock lock(device_);
    mix_.Halt(channel);
  }
  if (channel >= 0) voices_.erase(channel);
  channels_.erase(voice);
}

void SdlAudio::SetVoiceVolume(engine::VoiceId voice, float volume) {
  for (Waiting& w : waiting_) {
    if (w.voice == voice) w.volume = volume;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  DeviceLock lock(device_);
  mix_.SetLevel(channel, MixLevel(volume));
}

bool SdlAudio::VoicePlaying(engine::VoiceId voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; })) {
    return true;
  }
  const int channel = ChannelOf(voice);
  return channel >= 0 && ChannelPlaying(channel);
}

bool SdlAudio::MusicPlaying() const {
  return open_ && ChannelPlaying(kMusicChannel);
}

bool SdlAudio::ChannelPlaying(int channel) const {
  DeviceLock lock(device_);
  return mix_.Playing(channel);
}

void SdlAudio::PauseAll() {
  paused_ = true;
  DeviceLock lock(device_);
  mix_.Pause(-1);
}

void SdlAudio::ResumeAll() {
  paused_ = false;
  DeviceLock lock(device_);
  mix_.Resume(-1);
}

}  // namespace sdlfront
