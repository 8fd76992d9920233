#include "synth/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/loudness.h"
#include "synth/sound_bank.h"

namespace synth {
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

// One note, rendered a stretch at a time: its oscillator, filters and envelope carry on from where the last
// stretch left them, so a note rendered in pieces gives the very samples it gives in one go. The pitch is
// worked out every kControlEvery samples from the note's start, wherever the stretches begin.
class NoteVoice {
 public:
  // `clipSize`: the clip's length in samples (a note never sounds past it). `noise`: the layer's noise as it
  // stands when this note starts.
  NoteVoice(const Instrument& instrument, const Note& note, int64_t clipSize, NoiseSource noise)
      : instrument_(&instrument),
        note_(&note),
        first_(std::llround(note.start * kRate)),
        noise_(noise),
        low_(Lowpass(instrument, note)),
        lowAgain_(Lowpass(instrument, note)),
        highBase_(instrument.highpass),
        envelope_(instrument.envelope, 0) {
    const int64_t last = std::min<int64_t>(clipSize, std::llround((note.start + note.length) * kRate));
    const int64_t count = last - first_;
    if (count <= 0 || first_ < 0) return;  // nothing of it sounds
    seconds_ = static_cast<double>(count) / kRate;
    logSlide_ = note.slideTo > 0.0 && note.freq > 0.0 ? std::log(note.slideTo / note.freq) : 0.0;
    white_ = note.freq <= 0.0;
    duty_ = note.duty >= 0.0 ? note.duty : instrument.duty;
    lowpass_ = note.lowpass >= 0.0 ? note.lowpass : instrument.lowpass;
    amplitude_ = instrument.gain * note.gain;
    envelope_ = EnvelopeRun(instrument.envelope, count);
    // A plucked note (no sustain) has died away well before its end; stop once it is below -60 dB.
    audible_ = count;
    const Envelope& shape = instrument.envelope;
    if (shape.sustain == 0.0) {
      const double fadedBy = shape.attack + shape.decay * 1.5 + 0.005;
      audible_ = std::min<int64_t>(count, std::llround(fadedBy * kRate));
    }
    state_.held = noise_.Next();
  }

  // The clip samples [first(), end()) are the ones the note adds to.
  int64_t first() const { return first_; }
  int64_t end() const { return first_ + audible_; }
  // The layer's noise once the note is over.
  const NoiseSource& noise() const { return noise_; }

  // Adds the note's next `n` samples to `into`, which holds the clip from sample `first() + done` on,
  // `done` being what has been rendered already.
  void AddTo(float* into, int64_t n) {
    double block[kControlEvery];
    double levels[kControlEvery];
    while (n > 0 && at_ < audible_) {
      if (controlLeft_ == 0) {
        dt_ = StepAt(static_cast<double>(at_) / kRate);
        controlLeft_ = static_cast<int>(std::min<int64_t>(kControlEvery, audible_ - at_));
      }
      const int m = static_cast<int>(std::min<int64_t>(controlLeft_, n));
      OscillateAny(instrument_->wave, block, m, dt_, duty_, white_, state_, noise_);
      if (lowpass_ > 0.0) {
        for (int i = 0; i < m; ++i) block[i] = lowAgain_(low_(block[i]));
      }
      if (instrument_->highpass > 0.0) {
        for (int i = 0; i < m; ++i) block[i] -= highBase_(block[i]);
      }
      envelope_.Fill(levels, m);
      for (int i = 0; i < m; ++i) into[i] += static_cast<float>(block[i] * levels[i] * amplitude_);
      into += m;
      at_ += m;
      controlLeft_ -= m;
      n -= m;
    }
  }

  // Runs the note to its end without a sound, only to leave the layer's noise where the note leaves it.
  void SkipToEnd() {
    double block[kControlEvery];
    while (at_ < audible_) {
      const int m = static_cast<int>(std::min<int64_t>(kControlEvery, audible_ - at_));
      OscillateAny(instrument_->wave, block, m, StepAt(static_cast<double>(at_) / kRate), duty_, white_, state_,
                   noise_);
      at_ += m;
    }
  }

 private:
  static double Lowpass(const Instrument& instrument, const Note& note) {
    return note.lowpass >= 0.0 ? note.lowpass : instrument.lowpass;
  }

  // The oscillator's step per sample at `t` seconds into the note.
  double StepAt(double t) const {
    double freq = note_->freq;
    if (logSlide_ != 0.0) freq *= std::exp(logSlide_ * t / seconds_);
    const double offset = PitchOffset(*instrument_, t);
    if (offset != 0.0) freq *= std::exp2(offset / 12.0);
    return std::min(0.49, freq / kRate);
  }

  const Instrument* instrument_;
  const Note* note_;
  int64_t first_;
  int64_t audible_ = 0;
  double seconds_ = 1.0;
  double logSlide_ = 0.0;
  bool white_ = false;
  double duty_ = 0.5;
  double lowpass_ = 0.0;
  double amplitude_ = 0.0;
  NoiseSource noise_;
  // Two poles in a row: a gentle 12 dB per octave that keeps squares and saws soft rather than buzzy.
  OnePole low_;
  OnePole lowAgain_;
  OnePole highBase_;
  EnvelopeRun envelope_;
  OscillatorState state_;
  int64_t at_ = 0;
  double dt_ = 0.0;
  int controlLeft_ = 0;  // samples still to go at dt_
};

}  // namespace

// Every note of the recipe, in the order of its layers and their notes: the order in which each sample's
// notes are added up, so a clip mixed a block at a time has the samples it has when mixed in one go. A noise
// layer's notes draw on one generator, each taking up where the note before left off.
struct MixStream::Voices {
  std::vector<NoteVoice> notes;
  std::vector<std::size_t> byStart;  // indices into notes, by first sample
  std::size_t started = 0;           // how many of byStart have come in
  std::vector<std::size_t> sounding; // indices into notes, in order
};

MixStream::MixStream(const Recipe& recipe)
    : size_(SampleCount(recipe.duration)), voices_(std::make_unique<Voices>()) {
  std::vector<NoteVoice>& notes = voices_->notes;
  for (const Layer& layer : recipe.layers) {
    NoiseSource noise(layer.instrument.seed);
    for (const Note& note : layer.notes) {
      notes.emplace_back(layer.instrument, note, size_, noise);
      if (layer.instrument.wave == Wave::Noise) {
        NoteVoice dry = notes.back();
        dry.SkipToEnd();
        noise = dry.noise();
      }
    }
  }
  std::vector<std::size_t>& byStart = voices_->byStart;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].end() > notes[i].first()) byStart.push_back(i);
  }
  std::stable_sort(byStart.begin(), byStart.end(),
                   [&notes](std::size_t a, std::size_t b) { return notes[a].first() < notes[b].first(); });
}

MixStream::MixStream(const MixStream& other)
    : size_(other.size_), position_(other.position_), voices_(std::make_unique<Voices>(*other.voices_)) {}

MixStream& MixStream::operator=(const MixStream& other) {
  if (this != &other) {
    size_ = other.size_;
    position_ = other.position_;
    *voices_ = *other.voices_;
  }
  return *this;
}

MixStream::~MixStream() = default;

void MixStream::Skip(int64_t n) {
  position_ = std::min(size_, position_ + n);
}
MixStream::MixStream(MixStream&&) noexcept = default;
MixStream& MixStream::operator=(MixStream&&) noexcept = default;

void MixStream::Render(float* out, int64_t n) {
  n = std::min(n, size_ - position_);
  std::fill(out, out + n, 0.0F);
  Voices& v = *voices_;
  const int64_t from = position_;
  const int64_t to = from + n;
  while (v.started < v.byStart.size() && v.notes[v.byStart[v.started]].first() < to) {
    const std::size_t note = v.byStart[v.started++];
    v.sounding.insert(std::lower_bound(v.sounding.begin(), v.sounding.end(), note), note);
  }
  for (const std::size_t i : v.sounding) {
    NoteVoice& note = v.notes[i];
    const int64_t begin = std::max(from, note.first());
    const int64_t end = std::min(to, note.end());
    if (end > begin) note.AddTo(out + (begin - from), end - begin);
  }
  v.sounding.erase(std::remove_if(v.sounding.begin(), v.sounding.end(),
                                  [&v, to](std::size_t i) { return v.notes[i].end() <= to; }),
                   v.sounding.end());
  position_ = to;
}

namespace {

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

std::vector<float> MixLayers(const Recipe& recipe) {
  MixStream stream(recipe);
  std::vector<float> mix(static_cast<std::size_t>(stream.size()));
  stream.Render(mix.data(), stream.size());
  return mix;
}

using Finish = ClipStream::Finish;

std::vector<int16_t> RenderWhole(const Recipe& recipe);

Finish ToFullScale(float peak, double gain) {
  Finish finish;
  const double loudest = peak * gain;
  finish.gain = gain * (loudest > kPeakLimit ? kPeakLimit / loudest : 1.0) * 32767.0;
  return finish;
}

constexpr int64_t kBlock = 1024;  // samples mixed at a time by the streams

}  // namespace

int16_t ClipStream::Finish::operator()(float s) const {
  if (scaled) s = static_cast<float>(s * scale);
  const double v = std::clamp(s * gain, -32767.0, 32767.0);
  return static_cast<int16_t>(v < 0.0 ? v - 0.5 : v + 0.5);  // rounds half away from zero, like lround
}

ClipStream::ClipStream(const Recipe& recipe) : recipe_(&recipe), mix_(recipe), start_(mix_) {}

bool ClipStream::MeasureSome(int64_t samples) {
  if (measured_) return true;
  float block[kBlock];
  for (int64_t done = 0; done < samples && mix_.position() < mix_.size();) {
    const int64_t n = std::min({kBlock, samples - done, mix_.size() - mix_.position()});
    mix_.Render(block, n);
    meter_.Add(block, static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) peak_ = std::max(peak_, std::fabs(block[i]));
    done += n;
  }
  if (mix_.position() < mix_.size()) return false;
  measured_ = true;
  mix_ = start_;
  // What MeetLoudness and RenderRecipe do with the whole clip, worked out from its loudness and peak alone.
  if (recipe_->role == Role::None) {
    finish_ = ToFullScale(peak_, recipe_->volume);
    return true;
  }
  const double measured = meter_.Result();
  if (measured <= kSilentLoudness) {
    finish_ = ToFullScale(peak_, 1.0);
    return true;
  }
  const double gain = std::pow(10.0, (RoleLoudness(recipe_->role) - measured) / 20.0);
  if (peak_ * gain > kPeakLimit) {
    // The limiter needs the whole clip: it is rendered and held, and played from there.
    streamable_ = false;
    whole_ = RenderWhole(*recipe_);
    return true;
  }
  finish_ = ToFullScale(static_cast<float>(peak_ * gain), 1.0);
  finish_.scaled = true;
  finish_.scale = gain;
  return true;
}

void ClipStream::Render(int16_t* out, int64_t n) {
  if (!streamable_) {
    const int64_t at = mix_.position();
    n = std::min(n, mix_.size() - at);
    std::copy_n(whole_.begin() + at, n, out);
    mix_.Skip(n);
    return;
  }
  float block[kBlock];
  while (n > 0 && mix_.position() < mix_.size()) {
    const int64_t m = std::min({n, kBlock, mix_.size() - mix_.position()});
    mix_.Render(block, m);
    for (int64_t i = 0; i < m; ++i) out[i] = finish_(block[i]);
    out += m;
    n -= m;
  }
}

void ClipStream::Rewind() {
  mix_ = start_;
}

std::vector<int16_t> RenderRecipe(const Recipe& recipe) {
  if (recipe.duration < kStreamFrom) return RenderWhole(recipe);
  ClipStream stream(recipe);
  stream.MeasureSome(stream.size());
  std::vector<int16_t> out(static_cast<std::size_t>(stream.size()));
  stream.Render(out.data(), stream.size());
  return out;
}

namespace {

std::vector<int16_t> RenderWhole(const Recipe& recipe) {
  std::vector<float> mix = MixLayers(recipe);
  // The mix is kept in float: plenty for 16-bit output, and half the memory of the longest clips.
  double gain = recipe.volume;
  if (recipe.role != Role::None) {
    MeetLoudness(mix, RoleLoudness(recipe.role));
    gain = 1.0;
  }
  float peak = 0.0F;
  for (const float s : mix) peak = std::max(peak, std::fabs(s));
  const Finish finish = ToFullScale(peak, gain);
  std::vector<int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = finish(mix[i]);
  return out;
}

}  // namespace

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

}  // namespace synth
