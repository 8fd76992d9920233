#pragma once
// The game's mix as the sound card hears it: a fixed row of channels, each playing one clip (or the music,
// made as it plays) at a level of its own, summed into the bank's format (16-bit mono).
//
// The arithmetic is the one the game has always been heard with: a channel's sample is scaled by
// level / 128, truncated towards zero, and added to what the channels before it left, the sum held to
// 16 bits at every channel in turn (so two loud clips that clip and a third that pulls back do not sum
// as if nothing had clipped). Channels are added in their order, from 0 up.
//
// Channel choice: a clip asked for on no channel in particular takes the lowest channel that is not
// playing, above the reserved ones; when all of those are busy it is not played at all (nothing is cut
// off for it). A clip asked for on a given channel replaces whatever played there.
//
// Nothing here locks: whoever mixes on the sound thread and whoever starts and stops clips on another
// must hold one lock around each call (SDL's audio device lock).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// What a channel plays when the samples are made as they are heard (the music): endless, it plays until
// it is halted.
class SampleFeed {
 public:
  virtual ~SampleFeed() = default;
  // Exactly `n` next samples.
  virtual void Next(std::int16_t* out, std::size_t n) = 0;
};

// Adds `src` at `level` (0 to ChannelMix::kFullLevel) onto `dst`, each sum held to 16 bits.
void MixInto(std::int16_t* dst, const std::int16_t* src, std::size_t n, int level);

class ChannelMix {
 public:
  static constexpr int kFullLevel = 128;

  // `reserved` channels at the bottom are only played on when asked for by number.
  ChannelMix(int channels, int reserved);

  // Starts the samples on `channel` (-1: the lowest free channel above the reserved ones) at `level`,
  // repeating without a gap when `loop`. Returns the channel, or -1 when none was free or there is nothing
  // to play. The samples must stay where they are until the channel is halted or done.
  int Play(int channel, const std::int16_t* samples, std::size_t count, bool loop, int level);
  // The same for a feed, which plays until halted. The feed must outlive that.
  int Play(int channel, SampleFeed* feed, int level);
  // Stops the channel (-1: every channel); it lets go of its samples at once.
  void Halt(int channel);
  // 0 to kFullLevel (held there); at once, for what plays now and what plays next on that channel.
  void SetLevel(int channel, int level);
  // Playing (paused or not) and not yet done.
  bool Playing(int channel) const;
  // A paused channel keeps its place and adds nothing; a new clip on it starts unpaused. -1: every channel
  // that plays now.
  void Pause(int channel);
  void Resume(int channel);

  // The next `n` samples of the whole mix.
  void Mix(std::int16_t* out, std::size_t n);

  int channels() const { return static_cast<int>(channels_.size()); }

 private:
  struct Channel {
    const std::int16_t* samples = nullptr;
    std::size_t count = 0;
    std::size_t position = 0;
    SampleFeed* feed = nullptr;
    bool playing = false;
    bool loop = false;
    bool paused = false;
    int level = kFullLevel;
  };
  int FirstFree() const;
  bool Valid(int channel) const { return channel >= 0 && channel < channels(); }
  int Start(int channel, int level);  // the channel taken (or -1), fresh and unpaused
  void MixChannel(Channel& c, std::int16_t* out, std::size_t n);
  static void Free(Channel& c);

  std::vector<Channel> channels_;
  int reserved_;
  std::vector<std::int16_t> fed_;  // a feed's samples before they are mixed
};

}  // namespace synth
