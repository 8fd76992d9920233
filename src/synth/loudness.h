// How loud a clip sounds: the loudest 400 ms through a broadcast-style weighting (a gentle lift above
// about 1.5 kHz and a cut below about 40 Hz), on a full-range speaker and on a phone's small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

struct ClipLevels {
  double loudness = 0.0;       // loudness units relative to full scale; about -14 is a loud pop song
  double phoneLoudness = 0.0;  // the same after a 400 Hz high-pass: roughly what a phone speaker gives back
  double onset = 0.0;          // seconds until the clip first comes within 20 dB of its peak
  double peak = 0.0;           // 0..1
};

// The quietest value loudness takes (a silent clip).
constexpr double kSilentLoudness = -120.0;

// Samples in -1..1 at `sampleRate`. A clip shorter than 400 ms is measured as if silence followed it,
// so a short tap counts as a short tap.
double Loudness(const std::vector<float>& samples, int sampleRate);
ClipLevels MeasureClip(const std::vector<int16_t>& samples, int sampleRate);

// The weighting's filters.
class Biquad {
 public:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double operator()(double x) {
    const double y = b0_ * x + s1_;
    s1_ = b1_ * x - a1_ * y + s2_;
    s2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double s1_ = 0.0;
  double s2_ = 0.0;
};

// Loudness() of a clip that arrives a block at a time, without keeping it: the music is measured as it
// renders, so that the whole clip never has to be held at once. The blocks may have any length.
class LoudnessMeter {
 public:
  explicit LoudnessMeter(int sampleRate, bool phone = false);
  void Add(const float* samples, std::size_t count);
  // Of everything added so far, as if the clip ended here.
  double Result() const;

 private:
  void AddPair(double x);
  void CloseHop();

  Biquad shelf_;
  Biquad low_;
  Biquad speaker_;
  bool phone_;
  std::size_t hop_;   // pairs per hop
  std::size_t span_;  // hops per window
  std::vector<double> window_;  // the last span_ hops' energies
  bool halfPair_ = false;
  float held_ = 0.0F;  // the first sample of a pair whose second has not come yet
  std::size_t inHop_ = 0;
  double energy_ = 0.0;
  std::size_t hops_ = 0;
  double run_ = 0.0;
  double best_ = 0.0;
};

}  // namespace synth
