#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

constexpr int kMusicChannel = SdlAudio::kMusicChannel;  // reserved: one-shots never take it
constexpr int kChannels = 24;
constexpr int kRate = 44100;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool OpenDevice() { return Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0; }

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WavImage(const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  PutLe(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, static_cast<std::uint32_t>(channels), 2);
  PutLe(wav, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(wav, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  PutLe(wav, static_cast<std::uint32_t>(channels * 2), 2);
  PutLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLe(wav, dataBytes, 4);
  for (std::int16_t s : samples) PutLe(wav, static_cast<std::uint16_t>(s), 2);
  return wav;
}

void SdlAudio::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudio::SdlAudio(PcmSource source, Log log) : source_(std::move(source)), log_(std::move(log)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice()) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice()) {
      if (log_) log_("no sound device (" + why + ") and no silent stand-in either: " + SDL_GetError());
      return;
    }
    silent_ = true;
    if (log_) log_("no sound device (" + why + "); playing silently");
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
  std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
  const Pcm pcm = source_ ? source_(clip) : Pcm{};
  if (pcm.samples && !pcm.samples->empty()) {
    const std::vector<std::uint8_t> wav = WavImage(*pcm.samples, pcm.sampleRate, pcm.channels);
    chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk && log_) log_("clip " + clip + " could not be played: " + Mix_GetError());
  }
  return chunks_.emplace(clip, std::move(chunk)).first->second.get();
}

int SdlAudio::PlayOneShot(const std::string& clip, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

void SdlAudio::StopChannel(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::SetChannelVolume(int channel, float volume) {
  if (open_ && channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::ChannelPlaying(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

int SdlAudio::PlayMusic(const std::string& clip, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return -1;
  Mix_Volume(kMusicChannel, MixVolume(volume));
  return Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::StopMusic() {
  if (open_) Mix_HaltChannel(kMusicChannel);
}

bool SdlAudio::MusicPlaying() const { return ChannelPlaying(kMusicChannel); }

void SdlAudio::SetMusicVolume(float volume) {
  if (open_) Mix_Volume(kMusicChannel, MixVolume(volume));
}

void SdlAudio::PauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::ResumeAll() {
  if (open_) Mix_Resume(-1);
}

}  // namespace sdlfront
