/*
 * Sums the playing channels into one block of samples each time it is asked. Both forms of Play go
 * through Start, which chooses and wipes a channel, and then attach a clip or a feed. Mix clears
 * the block and has MixChannel add each channel in turn, moving its position, wrapping loops and
 * freeing clips that have ended. Levels and pauses are plain fields, heard from the next Mix on.
 */
#include "synth/channel_mix.h"

#include <algorithm>
#include <limits>

namespace synth {
namespace {

// The sound thread never allocates: a feed is asked for at most this many samples at a time.
constexpr std::size_t kFeedBlock = 1024;

int HeldLevel(int level) {
  return std::clamp(level, 0, ChannelMix::kFullLevel);
}


}  // namespace

void MixInto(std::int16_t* dst, const std::int16_t* src, std::size_t n, int level) {
  // Same result as adding zeros; MixChannel still moves the clip on, so a muted channel keeps
  // time.
  if (level == 0) return;
  constexpr int kLow = std::numeric_limits<std::int16_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < n; ++i) {
    // At most 32768 * 128 in size, which fits an int. At level 64, -3 becomes -1, not -2.
    const int scaled = src[i] * level / ChannelMix::kFullLevel;  // C++ division truncates towards zero
    dst[i] = static_cast<std::int16_t>(std::clamp(scaled + dst[i], kLow, kHigh));
  }
}

ChannelMix::ChannelMix(int channels, int reserved)
    : channels_(static_cast<std::size_t>(std::max(channels, 0))),
      reserved_(std::clamp(reserved, 0, std::max(channels, 0))),
      fed_(kFeedBlock) {}

// Nothing of the clip stays; the level does, as a channel's own.
void ChannelMix::Free(Channel& c) {
  const int level = c.level;
  c = Channel{};
  c.level = level;
}

// A paused channel still counts as playing, so it is not taken.
int ChannelMix::FirstFree() const {
  for (int i = reserved_; i < channels(); ++i) {
    if (!channels_[static_cast<std::size_t>(i)].playing) return i;
  }
  return -1;
}

int ChannelMix::Start(int channel, int level) {
  if (channel == -1) channel = FirstFree();
  // Also catches the -1 of a full row, before anything is touched.
  if (!Valid(channel)) return -1;
  channels_[static_cast<std::size_t>(channel)] = Channel{};
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  c.playing = true;
  c.level = HeldLevel(level);
  return channel;
}

int ChannelMix::Play(int channel, const std::int16_t* samples, std::size_t count, bool loop, int level) {
  // Checked before Start, so a refused call cuts nothing off. An empty looping clip would also
  // keep MixChannel turning forever.
  if (!samples || count == 0) return -1;
  channel = Start(channel, level);
  if (channel < 0) return -1;
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  c.samples = samples;
  c.count = count;
  c.loop = loop;
  return channel;
}

int ChannelMix::Play(int channel, SampleFeed* feed, int level) {
  if (!feed) return -1;
  channel = Start(channel, level);
  if (channel >= 0) channels_[static_cast<std::size_t>(channel)].feed = feed;
  return channel;
}

void ChannelMix::Halt(int channel) {
  for (int i = 0; i < channels(); ++i) {
    if (channel != -1 && channel != i) continue;
    Free(channels_[static_cast<std::size_t>(i)]);
  }
}

void ChannelMix::SetLevel(int channel, int level) {
  if (Valid(channel)) channels_[static_cast<std::size_t>(channel)].level = HeldLevel(level);
}

bool ChannelMix::Playing(int channel) const {
  return Valid(channel) && channels_[static_cast<std::size_t>(channel)].playing;
}

void ChannelMix::Pause(int channel) {
  for (int i = 0; i < channels(); ++i) {
    Channel& c = channels_[static_cast<std::size_t>(i)];
    if ((channel == -1 || channel == i) && c.playing) c.paused = true;
  }
}

void ChannelMix::Resume(int channel) {
  for (int i = 0; i < channels(); ++i) {
    if (channel == -1 || channel == i) channels_[static_cast<std::size_t>(i)].paused = false;
  }
}

void ChannelMix::MixChannel(Channel& c, std::int16_t* out, std::size_t n) {
  if (c.feed) {
    for (std::size_t done = 0; done < n;) {
      // A request for 2500 samples is fed as 1024, 1024 and 452.
      const std::size_t take = std::min(n - done, fed_.size());
      c.feed->Next(fed_.data(), take);
      MixInto(out + done, fed_.data(), take, c.level);
      done += take;
    }
    return;
  }
  while (n > 0) {
    // Position is below count here, so each turn takes at least one sample. A clip ending exactly
    // with the block is freed now, not at the next Mix.
    const std::size_t take = std::min(n, c.count - c.position);
    MixInto(out, c.samples + c.position, take, c.level);
    out += take;
    n -= take;
    c.position += take;
    if (c.position < c.count) continue;
    if (!c.loop) {
      Free(c);  // done: the channel is free for the next clip
      return;
    }
    c.position = 0;  // round again without a gap
  }
}

void ChannelMix::Mix(std::int16_t* out, std::size_t n) {
  std::fill_n(out, n, std::int16_t{0});
  for (Channel& c : channels_) {
    // A paused channel is skipped whole, which is how it keeps its place.
    if (c.playing && !c.paused) MixChannel(c, out, n);
  }
}

}  // namespace synth
