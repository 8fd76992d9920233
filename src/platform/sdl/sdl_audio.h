#pragma once
// Sound through SDL2_mixer: what the engine's mixer starts and stops, played for real. Short clips
// take any free channel, over whatever plays; the background music has a channel of its own. When no
// sound device opens, SDL's dummy driver takes over and the game runs on in silence.
//
// Clips are synthesised by the sound bank the first time they are wanted, on a worker thread so that a
// frame never waits for it, and not before Begin(): nothing of the sound competes with the first frame.
// A voice whose clip is still being made starts as soon as the clip is ready. When the device takes the
// bank's own format (mono, 16 bits, its rate) SDL_mixer plays the bank's samples where they are, without a
// copy: the samples must then stay valid until ReleaseClips() (or the destructor).
//
// The music is not held at all: it comes as a stream, which the worker measures a stretch at a time
// (between any other clips asked for meanwhile, so a tap never waits for it), and which the music channel
// then mixes a sound-card buffer at a time as it plays, going round from the start at its end.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_output.h"
#include "synth/renderer.h"

// The browser build has no threads: the clips are made in the frame instead of on the worker.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define POMRIT_AUDIO_IN_FRAME
#endif

struct Mix_Chunk;
struct _SDL_AudioStream;
typedef struct _SDL_AudioStream SDL_AudioStream;

namespace sdlfront {

class SdlAudio : public engine::AudioOutput {
 public:
  using Log = std::function<void(const std::string&)>;
  // The PCM of a clip: 16-bit samples, interleaved, or a stream of mono samples at the bank's rate (not
  // yet measured). Called on the worker thread.
  struct Pcm {
    const std::vector<std::int16_t>* samples = nullptr;
    int sampleRate = 44100;
    int channels = 1;
    std::unique_ptr<synth::ClipStream> stream;
  };
  using PcmSource = std::function<Pcm(const std::string& clip)>;

  static constexpr int kMusicChannel = 0;

  SdlAudio(PcmSource source, Log log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }
  bool silent() const { return silent_; }  // running on the dummy driver

  // engine::AudioOutput. A looping clip made to loop is music.
  void StartVoice(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoiceVolume(engine::VoiceId voice, float volume) override;

  // Clips are made from now on (the first frame is on screen); until then they are only asked for.
  void Begin();
  // Each frame: starts the voices whose clips have become ready.
  void Update();
  // Makes these clips in the background, so that they are ready before they are wanted.
  void Prefetch(const std::vector<std::string>& clips);
  // Begins, then blocks until every clip asked for so far is made and every waiting voice has started
  // (tests).
  void Settle();
  // Stops everything and lets go of every clip (before the samples they play go away); a clip still being
  // made is given up.
  void ReleaseClips();

  // Started and not yet over (or still waiting for its clip).
  bool VoicePlaying(engine::VoiceId voice) const;
  bool MusicPlaying() const;

  // Everything stops where it is and goes on from there (the window in the background).
  void PauseAll();
  void ResumeAll();

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;
  struct Waiting {
    engine::VoiceId voice;
    std::string clip;
    bool loop;
    bool music;
    float volume;
  };

  // A streamed clip once it is measured, and what the music channel needs to play it.
  struct Streamed {
    std::unique_ptr<synth::ClipStream> stream;
    SDL_AudioStream* convert = nullptr;  // to the device's format, when it is not the bank's
    std::atomic<bool> rewind{false};     // set when it starts; the sound thread goes back to the start
    ~Streamed();
  };
  static void MixMusic(int channel, void* buffer, int bytes, void* streamed);

  void Request(const std::string& clip, bool urgent);
  void Work();
  void Play(const Waiting& w, Mix_Chunk* chunk, Streamed* streamed);
  Streamed* StreamOf(const std::string& clip) const;
  int ChannelOf(engine::VoiceId voice) const;

  PcmSource source_;
  Log log_;
  bool open_ = false;
  bool silent_ = false;
  bool paused_ = false;

  // Main thread only.
  std::unordered_map<std::string, ChunkPtr> chunks_;  // null: the clip could not be made
  std::unordered_map<std::string, std::unique_ptr<Streamed>> streams_;
  std::vector<std::uint8_t> silence_;  // what the music channel plays under its stream
  ChunkPtr silentChunk_;
  std::unordered_set<std::string> requested_;
  std::vector<Waiting> waiting_;
  std::unordered_map<engine::VoiceId, int> channels_;
  std::unordered_map<int, engine::VoiceId> voices_;

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::string> queue_;
  struct Made {
    std::string clip;
    Pcm pcm;                        // played in place when the device has its format
    std::vector<std::uint8_t> wav;  // else converted by SDL_mixer from this
  };
  std::vector<Made> made_;
  std::deque<Made> measuring_;  // streams the worker measures a stretch at a time, oldest first
  Made Make(const std::string& clip) const;  // synthesis and the WAV image, nothing of SDL_mixer
  // The device takes 16-bit samples at this rate and channel count as they are, with no conversion.
  bool PlaysAsIs(int sampleRate, int channels) const;
  bool MakeNext(std::unique_lock<std::mutex>& lock, std::int64_t measure);
  void MakeInFrame(bool all);
  std::unordered_set<std::string> urgent_;  // asked for by a voice, without a worker only
  int deviceRate_ = 0;
  int deviceChannels_ = 0;
  std::uint16_t deviceFormat_ = 0;
  int busy_ = 0;
  bool begun_ = false;
  bool releasing_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace sdlfront
