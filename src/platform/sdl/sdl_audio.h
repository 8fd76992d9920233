#pragma once
// Sound through SDL2_mixer: short clips on any free channel, over whatever plays, and the background
// music alone on a channel of its own. When no sound device opens, SDL's dummy driver takes over and
// the game runs on in silence.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace sdlfront {

class SdlAudio {
 public:
  using Log = std::function<void(const std::string&)>;
  // The PCM of a clip, fetched the first time the clip plays: 16-bit samples, interleaved.
  struct Pcm {
    const std::vector<std::int16_t>* samples = nullptr;
    int sampleRate = 44100;
    int channels = 1;
  };
  using PcmSource = std::function<Pcm(const std::string& clip)>;

  SdlAudio(PcmSource source, Log log);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }
  bool silent() const { return silent_; }  // running on the dummy driver

  static constexpr int kMusicChannel = 0;

  // Each returns the channel the clip plays on, or -1.
  int PlayOneShot(const std::string& clip, float volume, bool loop = false);
  int PlayMusic(const std::string& clip, float volume, bool loop);
  void StopChannel(int channel);
  bool ChannelPlaying(int channel) const;
  void SetChannelVolume(int channel, float volume);
  void StopMusic();
  bool MusicPlaying() const;
  void SetMusicVolume(float volume);

  // Everything stops where it is and goes on from there (the window in the background).
  void PauseAll();
  void ResumeAll();

 private:
  Mix_Chunk* Chunk(const std::string& clip);

  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };

  PcmSource source_;
  Log log_;
  bool open_ = false;
  bool silent_ = false;
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
};

// A 16-bit PCM WAV file image of the samples (what SDL_mixer reads and converts to its own format).
std::vector<std::uint8_t> WavImage(const std::vector<std::int16_t>& samples, int sampleRate, int channels);

}  // namespace sdlfront
