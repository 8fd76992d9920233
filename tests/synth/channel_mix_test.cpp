// The mix sample for sample: a run of plays (clips over each other, levels, a clip refused when every
// channel is busy, the music replaced, a clip stopped half-way, a pause with a clip started inside it),
// mixed in sound-card buffers of several sizes, against a table of what each channel sounds when, summed
// sample by sample the way the game has always been heard.
#include "synth/channel_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace synth {
namespace {

using Wave = std::function<int(int)>;

std::vector<std::int16_t> Clip(int size, const Wave& wave) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(wave(i));
  return out;
}

// Loud ramps of different steps, so that a sample taken from the wrong place, or summed in the wrong
// order, shows.
const Wave kWaveA = [](int i) { return ((i * 37) % 2001 - 1000) * 30; };
const Wave kWaveB = [](int i) { return ((i * 53) % 1601 - 800) * 37; };
const Wave kWaveC = [](int i) { return -((i * 11) % 1001) * 29; };
const Wave kWaveD = [](int i) { return ((i * 7) % 301 - 150) * 100; };
const Wave kWaveE = [](int i) { return i % 200 - 100; };
const Wave kWaveF = [](int i) { return ((i * 29) % 999 - 499) * 50; };
const Wave kWaveG = [](int i) { return 20000 - i * 50; };
const Wave kSong1 = [](int k) { return ((k * 13) % 4001 - 2000) * 5; };
const Wave kSong2 = [](int k) { return ((k * 17) % 3001 - 1500) * 9; };

// Music made as it is heard: the k-th sample it is asked for is wave(k).
class Song : public SampleFeed {
 public:
  explicit Song(Wave wave) : wave_(std::move(wave)) {}
  void Next(std::int16_t* out, std::size_t n) override {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(wave_(next_++));
  }

 private:
  Wave wave_;
  int next_ = 0;
};

// What one channel sounds from `start` to `end` (samples of the whole mix): the source from its sample
// `from` on, at `level`. A paused stretch is simply not in the table.
struct Span {
  int channel;
  const Wave* wave;
  int size;  // 0: a feed, endless; else a clip of this many samples
  bool loop;
  int from;
  int start;
  int end;
  int level;
};

// Channels in order, each one's share truncated towards zero and each sum held to 16 bits.
std::vector<std::int16_t> Expected(const std::vector<Span>& spans, int length) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(length));
  for (int t = 0; t < length; ++t) {
    long sum = 0;
    for (int channel = 0; channel < 24; ++channel) {
      for (const Span& s : spans) {
        if (s.channel != channel || t < s.start || t >= s.end) continue;
        int at = s.from + (t - s.start);
        if (s.loop) at %= s.size;
        if (s.size > 0 && at >= s.size) ADD_FAILURE() << "the table plays past a clip's end at " << t;
        const long share = static_cast<long>((*s.wave)(at)) * s.level / 128;
        sum = std::clamp(sum + share, -32768L, 32767L);
      }
    }
    out[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(sum);
  }
  return out;
}

TEST(ChannelMix, PlaysARunOfClipsSampleForSample) {
  const auto a = Clip(3000, kWaveA);
  const auto b = Clip(2000, kWaveB);
  const auto c = Clip(2500, kWaveC);
  const auto d = Clip(500, kWaveD);
  const auto e = Clip(4000, kWaveE);
  const auto f = Clip(800, kWaveF);
  const auto g = Clip(600, kWaveG);
  constexpr int kLength = 6000;

  // The device's thread mixes between the main thread's calls, in whatever buffer it has.
  for (const int buffer : {1024, 333, 4096, 1}) {
    SCOPED_TRACE("buffer of " + std::to_string(buffer));
    Song song1(kSong1);
    Song song2(kSong2);
    ChannelMix mix(24, 1);
    std::vector<std::int16_t> heard(kLength);
    int now = 0;
    const auto mixTo = [&](int t) {
      for (; now < t; now += std::min(buffer, t - now)) {
        mix.Mix(heard.data() + now, static_cast<std::size_t>(std::min(buffer, t - now)));
      }
    };
    const auto play = [&](int t, int channel, const std::vector<std::int16_t>& clip, bool loop, int level) {
      mixTo(t);
      return mix.Play(channel, clip.data(), clip.size(), loop, level);
    };

    mixTo(0);
    EXPECT_EQ(mix.Play(0, &song1, 64), 0);
    EXPECT_EQ(play(100, -1, a, false, 128), 1) << "the music's channel is kept for the music";
    EXPECT_EQ(play(500, -1, b, false, 100), 2);
    EXPECT_EQ(play(700, -1, c, false, 128), 3);
    mixTo(1500);
    mix.SetLevel(1, 30);
    mixTo(2000);
    mix.Halt(2);  // half-way through
    EXPECT_FALSE(mix.Playing(2));
    EXPECT_EQ(play(2100, -1, d, true, 90), 2) << "a stopped clip's channel is free at once";
    for (int channel = 4; channel < 24; ++channel) EXPECT_EQ(play(2200, -1, e, false, 128), channel);
    EXPECT_EQ(play(2300, -1, f, false, 128), -1) << "every channel busy: the clip is not heard";
    mixTo(3250);
    EXPECT_FALSE(mix.Playing(1)) << "a clip's channel is free once it is over";
    EXPECT_FALSE(mix.Playing(3));
    EXPECT_EQ(play(3250, -1, f, false, 128), 1);
    mixTo(3500);
    EXPECT_EQ(mix.Play(0, &song2, 128), 0);  // the next song replaces the first
    mixTo(4000);
    mix.Pause(-1);
    EXPECT_TRUE(mix.Playing(1)) << "a paused clip still plays";
    EXPECT_EQ(play(4200, -1, g, false, 128), 3);  // started during the pause: heard
    mixTo(4300);
    mix.SetLevel(0, 50);
    mixTo(4600);
    mix.Resume(-1);
    mixTo(kLength);
    EXPECT_FALSE(mix.Play(-1, a.data(), 0, false, 128) >= 0) << "nothing to play";

    std::vector<Span> spans = {
        {0, &kSong1, 0, false, 0, 0, 3500, 64},
        {0, &kSong2, 0, false, 0, 3500, 4000, 128},
        {0, &kSong2, 0, false, 500, 4600, kLength, 50},
        {1, &kWaveA, 3000, false, 0, 100, 1500, 128},
        {1, &kWaveA, 3000, false, 1400, 1500, 3100, 30},
        {1, &kWaveF, 800, false, 0, 3250, 4000, 128},
        {1, &kWaveF, 800, false, 750, 4600, 4650, 128},
        {2, &kWaveB, 2000, false, 0, 500, 2000, 100},
        {2, &kWaveD, 500, true, 0, 2100, 4000, 90},
        {2, &kWaveD, 500, true, 1900, 4600, kLength, 90},
        {3, &kWaveC, 2500, false, 0, 700, 3200, 128},
        {3, &kWaveG, 600, false, 0, 4200, 4800, 128},
    };
    for (int channel = 4; channel < 24; ++channel) {
      spans.push_back({channel, &kWaveE, 4000, false, 0, 2200, 4000, 128});
      spans.push_back({channel, &kWaveE, 4000, false, 1800, 4600, kLength, 128});
    }
    const std::vector<std::int16_t> expected = Expected(spans, kLength);
    int wrong = 0;
    for (int t = 0; t < kLength && wrong < 5; ++t) {
      if (heard[static_cast<std::size_t>(t)] == expected[static_cast<std::size_t>(t)]) continue;
      ADD_FAILURE() << "sample " << t << ": heard " << heard[static_cast<std::size_t>(t)] << ", expected "
                    << expected[static_cast<std::size_t>(t)];
      ++wrong;
    }
  }
}

// The sum is held to 16 bits after every channel, not once at the end, and each share is truncated
// towards zero, for samples of either sign.
TEST(ChannelMix, HoldsEachSumAndTruncatesEachShare) {
  struct Case {
    std::string what;
    std::vector<int> samples;  // one per channel, in channel order
    std::vector<int> levels;
    int expected;
  };
  const std::vector<Case> cases = {
      {"held after the second, pulled back by the third", {30000, 30000, -30000}, {128, 128, 128}, 2767},
      {"held below, pushed back up", {-30000, -30000, 30000}, {128, 128, 128}, -2768},
      {"a share truncated upwards when negative", {-3}, {64}, -1},
      {"a share truncated downwards when positive", {3}, {64}, 1},
      {"level 0 adds nothing", {32767, -5}, {0, 128}, -5},
      {"full level adds the sample itself", {-32768}, {128}, -32768},
      {"a level beyond full is full", {1000}, {500}, 1000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChannelMix mix(24, 0);
    std::vector<std::vector<std::int16_t>> clips;
    for (const int s : k.samples) clips.push_back({static_cast<std::int16_t>(s)});
    for (std::size_t i = 0; i < clips.size(); ++i) {
      ASSERT_EQ(mix.Play(-1, clips[i].data(), 1, false, k.levels[i]), static_cast<int>(i));
    }
    std::int16_t out = 12345;
    mix.Mix(&out, 1);
    EXPECT_EQ(out, k.expected);
  }
}

}  // namespace
}  // namespace synth
