#pragma once
// Sound through SDL's audio device: what the engine's mixer starts and stops, played for real. The game
// mixes it itself (synth::ChannelMix) on SDL's sound thread, in the sound bank's own format (mono, 16
// bits, 44100 Hz); where the sound card wants another, SDL converts the finished mix. Short clips take
// any free channel, over whatever plays; the background music has a channel of its own. When no sound
// device opens, SDL's dummy driver takes over and the game runs on in silence.
//
// Clips are synthesised by the sound bank the first time they are wanted, on a worker thread so that a
// frame never waits for it, and not before Begin(): nothing of the sound competes with the first frame.
// A voice whose clip is still being made starts as soon as the clip is ready. The mix plays the bank's
// samples where they are, without a copy: the samples must stay valid until ReleaseClips() (or the
// destructor).
//
// The music is not held at all: it comes as a stream, which the worker measures a stretch at a time
// (between any other clips asked for meanwhile, so a tap never waits for it), and which the music channel
// then mixes a sound-card buffer at a time as it plays, going round from the start at its end.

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
#include "synth/channel_mix.h"
#include "synth/renderer.h"

// The browser build has no threads: the clips are made in the frame instead of on the worker.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define POMRIT_AUDIO_IN_FRAME
#endif

namespace sdlfront {

class SdlAudio : public engine::AudioOutput {
 public:
  using Log = std::function<void(const std::string&)>;
  // The PCM of a clip, in the bank's format (16-bit mono at 44100 Hz): its samples, or a stream of them
  // (not yet measured). Called on the worker thread.
  struct Pcm {
    const std::vector<std::int16_t>* samples = nullptr;
    std::unique_ptr<synth::ClipStream> stream;
  };
  using PcmSource = std::function<Pcm(const std::string& clip)>;

  static constexpr int kMusicChannel = 0;
  static constexpr int kChannels = 24;  // the music's and 23 for everything else
  static constexpr int kRate = 44100;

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
  struct Waiting {
    engine::VoiceId voice;
    std::string clip;
    bool loop;
    bool music;
    float volume;
  };

  // A streamed clip once it is measured, as the music channel plays it: round and round.
  struct Streamed : synth::SampleFeed {
    std::unique_ptr<synth::ClipStream> stream;
    bool rewind = false;  // set as it starts (under the device's lock); the sound thread goes back to the start
    void Next(std::int16_t* out, std::size_t n) override;
  };
  // SDL's callback, on the sound thread with the device's lock held.
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  bool OpenDevice();
  bool TryDriver(const char* name);
  bool OpenRealDevice(std::string& why);

  void Request(const std::string& clip, bool urgent);
  void Work();
  void Play(const Waiting& w, const std::vector<std::int16_t>* samples, Streamed* streamed);
  Streamed* StreamOf(const std::string& clip) const;
  int ChannelOf(engine::VoiceId voice) const;
  bool ChannelPlaying(int channel) const;

  PcmSource source_;
  Log log_;
  bool open_ = false;
  bool silent_ = false;
  bool paused_ = false;

  // The device; the mix is touched only with its lock held (the sound thread holds it while it mixes).
  std::uint32_t device_ = 0;
  synth::ChannelMix mix_{kChannels, 1};

  // Main thread only.
  std::unordered_map<std::string, const std::vector<std::int16_t>*> clips_;  // null: nothing to play
  std::unordered_map<std::string, std::unique_ptr<Streamed>> streams_;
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
    Pcm pcm;
  };
  std::vector<Made> made_;
  std::deque<Made> measuring_;  // streams the worker measures a stretch at a time, oldest first
  bool MakeNext(std::unique_lock<std::mutex>& lock, std::int64_t measure);
  void MakeInFrame(bool all);
  std::unordered_set<std::string> urgent_;  // asked for by a voice, without a worker only
  int busy_ = 0;
  bool begun_ = false;
  bool releasing_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace sdlfront
