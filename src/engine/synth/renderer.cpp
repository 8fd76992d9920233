#include "engine/synth/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <thread>

#include "engine/synth/loudness.h"
#include "engine/synth/sound_bank.h"

namespace engine {
namespace {

constexpr double kRate = SoundBank::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kControlEvery = 16;  // samples between pitch updates: slides and vibrato stay smooth

class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
  }
  // phase in [0, 1)
  double operator()(double phase) const {
    const double position = phase * kSize;
    const int index = static_cast<int>(position);
    const double frac = position - index;
    const double a = table_[static_cast<std::size_t>(index)];
    const double b = table_[static_cast<std::size_t>(index + 1)];
    return a + (b - a) * frac;
  }

 private:
  std::array<double, kSize + 1> table_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Small, fast and the same everywhere, unlike the standard distributions.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9U : seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

// Softens the corners of the square and saw so that high notes do not alias into a hiss.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class OnePole {
 public:
  explicit OnePole(double cutoff) {
    const double a = cutoff > 0.0 ? 1.0 - std::exp(-kTwoPi * cutoff / kRate) : 1.0;
    in_ = a;
    keep_ = 1.0 - a;
  }
  // y = keep * y + in * x: the same one-pole as y += a (x - y), with a shorter dependency chain.
  double operator()(double x) {
    y_ = keep_ * y_ + in_ * x;
    return y_;
  }

 private:
  double in_ = 1.0;
  double keep_ = 0.0;
  double y_ = 0.0;
};

// Attack, decay towards the sustain level, and a release that reaches silence exactly at the note's end.
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& e, int64_t samples) : e_(e) {
    attackSamples_ = std::max<int64_t>(1, std::llround(e.attack * kRate));
    // A release as long as the note would leave it no time to sound at all; the note still gets its
    // attack (or half its length, if that is shorter) and the release fades from the level it reached.
    const int64_t gate = samples - std::min<int64_t>(samples, std::llround(e.release * kRate));
    gateSamples_ = std::max(gate, std::min(attackSamples_, samples / 2));
    releaseSamples_ = std::max<int64_t>(1, samples - gateSamples_);
    decayFactor_ = e.decay > 0.0 ? std::exp(-4.6 / (e.decay * kRate)) : 0.0;
  }

  double Next() {
    double level;
    if (n_ < gateSamples_) {
      level = Held();
      releaseFrom_ = level;
    } else {
      const double t = static_cast<double>(n_ - gateSamples_) / static_cast<double>(releaseSamples_);
      level = releaseFrom_ * std::max(0.0, 1.0 - t);
    }
    ++n_;
    return level;
  }

  void Fill(double* out, int n) {
    if (n_ >= attackSamples_ && n_ + n <= gateSamples_) {
      // The common case, a whole block between the attack and the release: no branches.
      const double sustain = e_.sustain;
      const double swing = 1.0 - sustain;
      double above = above_;
      for (int i = 0; i < n; ++i) {
        above *= decayFactor_;
        out[i] = sustain + swing * above;
      }
      above_ = above;
      releaseFrom_ = out[n - 1];
      n_ += n;
      return;
    }
    for (int i = 0; i < n; ++i) out[i] = Next();
  }

 private:
  double Held() {
    if (n_ < attackSamples_)
      return static_cast<double>(n_) / static_cast<double>(attackSamples_);  // from silence: no click
    above_ *= decayFactor_;
    return e_.sustain + (1.0 - e_.sustain) * above_;
  }

  Envelope e_;
  int64_t attackSamples_ = 1;
  int64_t gateSamples_ = 0;
  int64_t releaseSamples_ = 1;
  double decayFactor_ = 0.0;
  double above_ = 1.0;  // how much of the way from sustain to full the decay still has to go
  double releaseFrom_ = 0.0;
  int64_t n_ = 0;
};

double PitchOffset(const Instrument& instrument, double t) {
  double semitones = 0.0;
  const Arpeggio& arp = instrument.arpeggio;
  if (!arp.steps.empty()) {
    const auto step = static_cast<std::size_t>(t / arp.every) % arp.steps.size();
    semitones += arp.steps[step];
  }
  const Vibrato& vib = instrument.vibrato;
  if (vib.depth > 0.0 && t > vib.delay) {
    const double fadeIn = std::min(1.0, (t - vib.delay) / 0.1);
    semitones += vib.depth * fadeIn * std::sin(kTwoPi * vib.rate * (t - vib.delay));
  }
  return semitones;
}

struct OscillatorState {
  double phase = 0.0;
  double held = 0.0;  // the current value of pitched noise
};

// One block of raw waveform. Templated on the wave so that the per-sample loop has no switch in it.
template <Wave W>
void Oscillate(double* out, int n, double dt, double duty, bool white, OscillatorState& state,
               NoiseSource& noise) {
  const SineTable& sine = Sine();
  const double centre = 2.0 * duty - 1.0;
  double phase = state.phase;
  for (int i = 0; i < n; ++i) {
    double x;
    if constexpr (W == Wave::Square) {
      // A narrow pulse spends most of its time low; taking its mean off keeps it centred on zero,
      // so that it neither thumps when it starts nor eats into the headroom.
      x = (phase < duty ? 1.0 : -1.0) - centre;
      x += PolyBlep(phase, dt);
      double shifted = phase - duty;
      if (shifted < 0.0) shifted += 1.0;
      x -= PolyBlep(shifted, dt);
    } else if constexpr (W == Wave::Saw) {
      x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    } else if constexpr (W == Wave::Triangle) {
      x = 4.0 * std::fabs(phase - 0.5) - 1.0;
    } else if constexpr (W == Wave::Sine) {
      x = sine(phase);
    } else {
      x = white ? noise.Next() : state.held;
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      if constexpr (W == Wave::Noise) state.held = noise.Next();
    }
    out[i] = x;
  }
  state.phase = phase;
}

void OscillateAny(Wave wave, double* out, int n, double dt, double duty, bool white, OscillatorState& state,
                  NoiseSource& noise) {
  switch (wave) {
    case Wave::Square:
      return Oscillate<Wave::Square>(out, n, dt, duty, white, state, noise);
    case Wave::Saw:
      return Oscillate<Wave::Saw>(out, n, dt, duty, white, state, noise);
    case Wave::Triangle:
      return Oscillate<Wave::Triangle>(out, n, dt, duty, white, state, noise);
    case Wave::Sine:
      return Oscillate<Wave::Sine>(out, n, dt, duty, white, state, noise);
    case Wave::Noise:
      return Oscillate<Wave::Noise>(out, n, dt, duty, white, state, noise);
  }
}

// `mix` holds the clip's samples from `offset` on.
void RenderNote(const Instrument& instrument, const Note& note, NoiseSource& noise, std::vector<float>& mix,
                int64_t offset = 0) {
  const int64_t total = offset + static_cast<int64_t>(mix.size());
  const int64_t first = std::llround(note.start * kRate);
  const int64_t last = std::min<int64_t>(total, std::llround((note.start + note.length) * kRate));
  const int64_t count = last - first;
  if (count <= 0 || first < 0) return;

  const double seconds = static_cast<double>(count) / kRate;
  const double logSlide = note.slideTo > 0.0 && note.freq > 0.0 ? std::log(note.slideTo / note.freq) : 0.0;
  const bool white = note.freq <= 0.0;
  const double duty = note.duty >= 0.0 ? note.duty : instrument.duty;
  const double lowpass = note.lowpass >= 0.0 ? note.lowpass : instrument.lowpass;
  const double amplitude = instrument.gain * note.gain;

  EnvelopeRun envelope(instrument.envelope, count);
  // A plucked note (no sustain) has died away well before its end; stop once it is below -60 dB.
  int64_t audible = count;
  const Envelope& shape = instrument.envelope;
  if (shape.sustain == 0.0) {
    const double fadedBy = shape.attack + shape.decay * 1.5 + 0.005;
    audible = std::min<int64_t>(count, std::llround(fadedBy * kRate));
  }
  // Two poles in a row: a gentle 12 dB per octave that keeps squares and saws soft rather than buzzy.
  OnePole low(lowpass);
  OnePole lowAgain(lowpass);
  OnePole highBase(instrument.highpass);
  OscillatorState state;
  state.held = noise.Next();
  double block[kControlEvery];
  double levels[kControlEvery];
  float* target = mix.data() + (first - offset);
  for (int64_t at = 0; at < audible; at += kControlEvery) {
    const int n = static_cast<int>(std::min<int64_t>(kControlEvery, audible - at));
    const double t = static_cast<double>(at) / kRate;
    double freq = note.freq;
    if (logSlide != 0.0) freq *= std::exp(logSlide * t / seconds);
    const double offset = PitchOffset(instrument, t);
    if (offset != 0.0) freq *= std::exp2(offset / 12.0);
    const double dt = std::min(0.49, freq / kRate);
    OscillateAny(instrument.wave, block, n, dt, duty, white, state, noise);
    if (lowpass > 0.0) {
      for (int i = 0; i < n; ++i) block[i] = lowAgain(low(block[i]));
    }
    if (instrument.highpass > 0.0) {
      for (int i = 0; i < n; ++i) block[i] -= highBase(block[i]);
    }
    envelope.Fill(levels, n);
    float* into = target + at;
    for (int i = 0; i < n; ++i) into[i] += static_cast<float>(block[i] * levels[i] * amplitude);
  }
}

// Turns the peaks that would pass the limit down, and nothing else. The whole clip is known in advance, so
// the gain starts to fall 2 ms before a peak (no click) and comes back over 60 ms after it.
void LimitPeaks(std::vector<float>& mix, double limit) {
  const double ahead = std::exp(-1.0 / (0.002 * kRate));
  const double back = std::exp(-1.0 / (0.06 * kRate));
  std::vector<float> cut(mix.size(), 0.0F);
  double run = 0.0;
  for (std::size_t i = mix.size(); i-- > 0;) {
    const double x = std::fabs(mix[i]);
    const double need = x > limit ? 1.0 - limit / x : 0.0;
    run = std::max(need, run * ahead);
    cut[i] = static_cast<float>(run);
  }
  run = 0.0;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    run = std::max(static_cast<double>(cut[i]), run * back);
    mix[i] = static_cast<float>(mix[i] * (1.0 - run));
  }
}

// Brings the clip to the loudness its role asks for. Where that would push peaks past the limit they are
// limited, which takes a little loudness away again, so the gain is corrected a few times.
void MeetLoudness(std::vector<float>& mix, double target) {
  const double measured = Loudness(mix, SoundBank::kSampleRate);
  if (measured <= kSilentLoudness) return;
  double gain = std::pow(10.0, (target - measured) / 20.0);
  float peak = 0.0F;
  for (const float s : mix) peak = std::max(peak, std::fabs(s));
  if (peak * gain <= kPeakLimit) {
    for (float& s : mix) s = static_cast<float>(s * gain);  // a plain gain lands exactly on the target
    return;
  }
  // Each decibel of gain adds less than a decibel once the limiter works, so the next gain is aimed along
  // the slope the last two tries showed; two or three tries land within a tenth of a decibel.
  const std::vector<float> dry = mix;
  double gainDb = target - measured;
  double lastGainDb = 0.0;
  double lastLoudness = measured;
  for (int round = 0; round < 6; ++round) {
    const double scale = std::pow(10.0, gainDb / 20.0);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = static_cast<float>(dry[i] * scale);
    LimitPeaks(mix, kPeakLimit);
    const double now = Loudness(mix, SoundBank::kSampleRate);
    if (std::fabs(target - now) < 0.1) return;
    const double slope = std::clamp((now - lastLoudness) / (gainDb - lastGainDb), 0.1, 1.0);
    lastGainDb = gainDb;
    lastLoudness = now;
    gainDb += (target - now) / slope;
  }
}

// The music is long enough to hold up everything else at start-up, so it renders in pieces side by side:
// the notes of its pitched layers are split in three by when they start, each piece mixes into a buffer of
// its own that covers only its stretch of the clip, and the pieces are added in a fixed order, so the samples
// never depend on which thread finished first. Noise layers stay whole (each note takes up where the last
// note's noise left off). Short clips are not worth a thread.
constexpr double kSideBySideFrom = 8.0;  // seconds
constexpr int kPieces = 3;

struct Piece {
  int64_t offset = 0;
  std::vector<std::pair<const Instrument*, const Note*>> notes;
  std::vector<float> samples;
};

std::vector<float> MixLayers(const Recipe& recipe) {
  const int64_t size = SampleCount(recipe.duration);
  std::vector<float> mix(static_cast<std::size_t>(size), 0.0F);
  std::vector<Piece> pieces(recipe.duration >= kSideBySideFrom ? kPieces - 1 : 0);
  for (std::size_t p = 0; p < pieces.size(); ++p)
    pieces[p].offset = size * static_cast<int64_t>(p + 1) / kPieces;
  // 0 for the stretch rendered here, k for pieces[k - 1].
  const auto pieceOf = [&pieces](const Layer& layer, const Note& note) {
    if (layer.instrument.wave == Wave::Noise) return std::size_t{0};
    const int64_t first = std::llround(note.start * kRate);
    std::size_t piece = pieces.size();
    while (piece > 0 && first < pieces[piece - 1].offset) --piece;
    return piece;
  };

  std::vector<int64_t> ends(pieces.size(), 0);
  for (const Layer& layer : recipe.layers) {
    for (const Note& note : layer.notes) {
      const std::size_t piece = pieceOf(layer, note);
      if (piece == 0) continue;
      pieces[piece - 1].notes.emplace_back(&layer.instrument, &note);
      ends[piece - 1] = std::max<int64_t>(ends[piece - 1], std::llround((note.start + note.length) * kRate));
    }
  }
  const auto render = [](Piece& piece) {
    NoiseSource unused(1);  // pitched notes take no noise
    for (const auto& [instrument, note] : piece.notes) {
      RenderNote(*instrument, *note, unused, piece.samples, piece.offset);
    }
  };
  std::vector<std::thread> helpers;
  std::vector<Piece*> here;  // pieces no thread could be started for (the browser build has none)
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    Piece& piece = pieces[p];
    if (piece.notes.empty()) continue;
    piece.samples.assign(static_cast<std::size_t>(std::min(size, ends[p]) - piece.offset), 0.0F);
    try {
      helpers.emplace_back([&render, &piece] { render(piece); });
    } catch (const std::system_error&) {
      here.push_back(&piece);
    }
  }
  for (const Layer& layer : recipe.layers) {
    NoiseSource noise(layer.instrument.seed);
    for (const Note& note : layer.notes) {
      if (pieceOf(layer, note) == 0) RenderNote(layer.instrument, note, noise, mix);
    }
  }
  for (Piece* piece : here) render(*piece);
  for (std::thread& helper : helpers) helper.join();
  for (const Piece& piece : pieces) {
    float* into = mix.data() + piece.offset;
    for (std::size_t i = 0; i < piece.samples.size(); ++i) into[i] += piece.samples[i];
  }
  return mix;
}

}  // namespace

std::vector<int16_t> RenderRecipe(const Recipe& recipe) {
  std::vector<float> mix = MixLayers(recipe);
  // The mix is kept in float: plenty for 16-bit output, and half the memory of the longest clips.
  double gain = recipe.volume;
  if (recipe.role != Role::None) {
    MeetLoudness(mix, RoleLoudness(recipe.role));
    gain = 1.0;
  }
  float peak = 0.0F;
  for (const float s : mix) peak = std::max(peak, std::fabs(s));
  const double loudest = peak * gain;
  gain *= (loudest > kPeakLimit ? kPeakLimit / loudest : 1.0) * 32767.0;
  std::vector<int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const double v = std::clamp(mix[i] * gain, -32767.0, 32767.0);
    out[i] = static_cast<int16_t>(v < 0.0 ? v - 0.5 : v + 0.5);  // rounds half away from zero, like lround
  }
  return out;
}

double RoleLoudness(Role role) {
  switch (role) {
    case Role::Tap:
      return -20.0;
    case Role::Jingle:
      return -14.0;
    case Role::Voice:
      return -15.0;
    case Role::Object:
      return -16.0;
    case Role::Music:
      return -20.0;
    case Role::None:
      break;
  }
  return 0.0;
}

}  // namespace engine
