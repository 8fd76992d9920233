// How long the sound bank takes to read its recipes and to render every clip the game ships, and what the
// streamed music costs: its measuring pass before it can start, and each sound-card buffer as it plays.
// Nothing of it runs before the first frame; the music's buffer must stay far below the 23 ms it lasts,
// and so must the mix of a buffer with every channel busy.
#include <benchmark/benchmark.h>

#include "synth/channel_mix.h"
#include "synth/loudness.h"
#include "synth/recipe.h"
#include "synth/renderer.h"
#include "synth/sound_bank.h"

namespace {

void BM_LoadRecipes(benchmark::State& state) {
  for (auto _ : state) {
    synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
    benchmark::DoNotOptimize(bank);
  }
}
BENCHMARK(BM_LoadRecipes)->Unit(benchmark::kMillisecond);

// One thread, clip after clip: the whole rendering cost.
void BM_LoadAndRenderEveryClip(benchmark::State& state) {
  int64_t samples = 0;
  for (auto _ : state) {
    const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
    samples = 0;
    for (const std::string& name : bank.Names()) samples += static_cast<int64_t>(bank.Samples(name).size());
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_LoadAndRenderEveryClip)->Unit(benchmark::kMillisecond);

// What start-up pays when it renders everything ahead of time on every core.
void BM_LoadAndRenderAllInParallel(benchmark::State& state) {
  for (auto _ : state) {
    const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
    bank.RenderAll();
    benchmark::DoNotOptimize(bank.Samples("BGM").data());
  }
}
BENCHMARK(BM_LoadAndRenderAllInParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderMusic(benchmark::State& state) {
  for (auto _ : state) {
    const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
    benchmark::DoNotOptimize(bank.Samples("BGM").data());
  }
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

// What has to happen before the music can start: one pass over its mix, keeping only its loudness and peak.
void BM_MeasureMusicAsItRenders(benchmark::State& state) {
  const synth::Recipe recipe = synth::LoadRecipeFile(POMRIT_CONTENT_DIR "/sounds/BGM.json");
  for (auto _ : state) {
    synth::ClipStream stream(recipe);
    benchmark::DoNotOptimize(stream.MeasureSome(stream.size()));
  }
}
BENCHMARK(BM_MeasureMusicAsItRenders)->Unit(benchmark::kMillisecond);

// One sound-card buffer (1024 samples, 23 ms) of streamed music: what the music costs while it plays.
void BM_StreamMusicBuffer(benchmark::State& state) {
  const synth::Recipe recipe = synth::LoadRecipeFile(POMRIT_CONTENT_DIR "/sounds/BGM.json");
  synth::ClipStream stream(recipe);
  stream.MeasureSome(stream.size());
  std::vector<int16_t> buffer(1024);
  for (auto _ : state) {
    if (stream.position() + 1024 > stream.size()) {
      state.PauseTiming();
      stream = synth::ClipStream(recipe);
      stream.MeasureSome(stream.size());
      state.ResumeTiming();
    }
    stream.Render(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_StreamMusicBuffer)->Unit(benchmark::kMicrosecond);

// One sound-card buffer of the whole mix with every channel busy: 23 looping clips over each other and the
// music's channel (a feed of ready samples, so that only the mixing is timed).
void BM_MixBufferEveryChannelBusy(benchmark::State& state) {
  const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  const std::vector<int16_t>& clip = bank.Samples("CLEARSE");
  struct Ready : synth::SampleFeed {
    const std::vector<int16_t>* samples = nullptr;
    std::size_t at = 0;
    void Next(int16_t* out, std::size_t n) override {
      for (std::size_t i = 0; i < n; ++i, at = (at + 1) % samples->size()) out[i] = (*samples)[at];
    }
  } music;
  music.samples = &clip;
  synth::ChannelMix mix(24, 1);
  mix.Play(0, &music, 77);
  for (int i = 1; i < 24; ++i) mix.Play(-1, clip.data(), clip.size(), true, 100);
  std::vector<int16_t> buffer(1024);
  for (auto _ : state) {
    mix.Mix(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixBufferEveryChannelBusy)->Unit(benchmark::kMicrosecond);

// Every clip with a role is measured as it renders; this is what measuring the music costs.
void BM_MeasureMusicLoudness(benchmark::State& state) {
  const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  const std::vector<int16_t>& music = bank.Samples("BGM");
  const std::vector<float> samples(music.begin(), music.end());
  for (auto _ : state) benchmark::DoNotOptimize(synth::Loudness(samples, bank.SampleRate()));
}
BENCHMARK(BM_MeasureMusicLoudness)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
