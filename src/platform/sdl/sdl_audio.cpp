#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "synth/sound_bank.h"
#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

constexpr int kChannels = 24;
constexpr int kRate = 44100;
// How much of a stream the worker measures before it looks for other clips to make (about a millisecond
// of work), and how much a frame measures where there is no worker.
constexpr std::int64_t kMeasureSlice = kRate / 4;
constexpr std::int64_t kMeasureInFrame = kRate * 2;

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

SdlAudio::Streamed::~Streamed() {
  if (convert) SDL_FreeAudioStream(convert);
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
  deviceFormat_ = format;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  // Silence in any format: the music's stream writes over it before it is mixed.
  silence_.assign(4096, 0);
  silentChunk_.reset(Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size())));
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
  silentChunk_.reset();
  if (open_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ReleaseClips() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_UnregisterAllEffects(kMusicChannel);  // the sound thread no longer touches any stream
  }
  waiting_.clear();
  channels_.clear();
  voices_.clear();
  chunks_.clear();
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

// ---- the worker: synthesis and WAV images, nothing of SDL_mixer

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
    Made made = Make(clip);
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

bool SdlAudio::PlaysAsIs(int sampleRate, int channels) const {
  return sampleRate == deviceRate_ && channels == deviceChannels_ && deviceFormat_ == AUDIO_S16SYS;
}

SdlAudio::Made SdlAudio::Make(const std::string& clip) const {
  Made made{clip, source_ ? source_(clip) : Pcm{}, {}};
  const bool asIs = PlaysAsIs(made.pcm.sampleRate, made.pcm.channels);
  if (made.pcm.samples && !made.pcm.samples->empty() && !asIs) {
    made.wav = synth::WavBytes(*made.pcm.samples, made.pcm.sampleRate, made.pcm.channels);
    made.pcm.samples = nullptr;
  }
  return made;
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
      if (made.pcm.stream) {
        auto streamed = std::make_unique<Streamed>();
        streamed->stream = std::move(made.pcm.stream);
        const bool asIs = PlaysAsIs(synth::SoundBank::kSampleRate, 1);
        if (!asIs) {
          streamed->convert = SDL_NewAudioStream(AUDIO_S16SYS, 1, synth::SoundBank::kSampleRate,
                                                 static_cast<SDL_AudioFormat>(deviceFormat_),
                                                 static_cast<Uint8>(deviceChannels_), deviceRate_);
        }
        if (asIs || streamed->convert) {
          streams_[made.clip] = std::move(streamed);
        } else if (log_) {
          log_("clip " + made.clip + " could not be played: " + SDL_GetError());
        }
        chunks_[made.clip] = nullptr;  // made: nothing to wait for any more
        continue;
      }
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
    Play(waiting_[i], it->second.get(), StreamOf(waiting_[i].clip));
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

// On the sound thread, with SDL_mixer's lock held: the music's next buffer, over the silence its channel
// plays. The channel's volume is applied to it afterwards, as to any clip.
void SdlAudio::MixMusic(int, void* buffer, int bytes, void* data) {
  Streamed& music = *static_cast<Streamed*>(data);
  synth::ClipStream& stream = *music.stream;
  if (music.rewind.exchange(false)) {
    stream.Rewind();
    if (music.convert) SDL_AudioStreamClear(music.convert);
  }
  const auto next = [&stream](std::int16_t* out, std::int64_t n) {
    while (n > 0) {
      if (stream.position() >= stream.size()) stream.Rewind();  // the loop goes round without a gap
      const std::int64_t from = stream.position();
      stream.Render(out, n);
      out += stream.position() - from;
      n -= stream.position() - from;
    }
  };
  if (!music.convert) {
    next(static_cast<std::int16_t*>(buffer), bytes / static_cast<int>(sizeof(std::int16_t)));
    return;
  }
  std::int16_t block[1024];
  while (SDL_AudioStreamAvailable(music.convert) < bytes) {
    next(block, 1024);
    if (SDL_AudioStreamPut(music.convert, block, sizeof block) != 0) break;
  }
  const int got = SDL_AudioStreamGet(music.convert, buffer, bytes);
  if (got < bytes) std::fill_n(static_cast<Uint8*>(buffer) + std::max(got, 0), bytes - std::max(got, 0), 0);
}

// ---- voices

void SdlAudio::Play(const Waiting& w, Mix_Chunk* chunk, Streamed* streamed) {
  if (streamed) {
    // A stream plays only as the music, on its own channel; as anything else it is left out.
    if (!w.music || !silentChunk_) return;
    chunk = silentChunk_.get();
  }
  if (!chunk) return;
  if (w.music) Mix_UnregisterAllEffects(kMusicChannel);
  const int channel = Mix_PlayChannel(w.music ? kMusicChannel : -1, chunk, w.loop ? -1 : 0);
  if (channel < 0) return;
  if (streamed) {
    streamed->rewind = true;  // the clip from its start
    Mix_RegisterEffect(channel, MixMusic, nullptr, streamed);
  }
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
    Play(w, it->second.get(), StreamOf(clip.name));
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
    if (channel == kMusicChannel) Mix_UnregisterAllEffects(channel);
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
