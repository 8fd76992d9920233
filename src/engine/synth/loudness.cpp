#include "engine/synth/loudness.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kWindow = 0.4;  // seconds
constexpr double kHop = 0.01;    // seconds between window positions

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

// The weighting's two stages, designed for any sample rate from their analogue prototypes.
Biquad Shelf(int rate) {
  const double k = std::tan(kPi * 1681.974450955533 / rate);
  const double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

Biquad HighPass(int rate, double cutoff, double q) {
  const double k = std::tan(kPi * cutoff / rate);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad(1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Measured at half the sample rate, on the mean of each pair of samples: what that takes away lies above
// 11 kHz and changes the figure by less than a tenth of a decibel, and it halves the cost, which matters
// because every clip is measured as it renders.
double Weighted(const std::vector<float>& samples, int rate, bool phone) {
  const int half = rate / 2;
  Biquad shelf = Shelf(half);
  Biquad low = HighPass(half, 38.13547087602444, 0.5003270373238773);
  Biquad speaker = HighPass(half, 400.0, 0.7071067811865476);
  const auto hop = static_cast<std::size_t>(std::lround(kHop * half));
  const auto span = static_cast<std::size_t>(std::lround(kWindow / kHop));
  const std::size_t pairs = (samples.size() + 1) / 2;
  // Energy per hop, then the best run of hops that makes up one window.
  std::vector<double> hops((pairs + hop - 1) / hop, 0.0);
  for (std::size_t h = 0; h < hops.size(); ++h) {
    const std::size_t end = std::min(pairs, (h + 1) * hop);
    double energy = 0.0;
    for (std::size_t p = h * hop; p < end; ++p) {
      const std::size_t i = 2 * p;
      double x = 0.5 * (samples[i] + (i + 1 < samples.size() ? samples[i + 1] : 0.0F));
      if (phone) x = speaker(x);
      x = low(shelf(x));
      energy += x * x;
    }
    hops[h] = energy;
  }
  double best = 0.0;
  double run = 0.0;
  for (std::size_t i = 0; i < hops.size(); ++i) {
    run += hops[i];
    if (i >= span) run -= hops[i - span];
    best = std::max(best, run);
  }
  const double meanSquare = best / static_cast<double>(span * hop);
  if (meanSquare <= 1e-12) return kSilentLoudness;
  return std::max(kSilentLoudness, -0.691 + 10.0 * std::log10(meanSquare));
}

}  // namespace

double Loudness(const std::vector<float>& samples, int sampleRate) {
  return Weighted(samples, sampleRate, false);
}

ClipLevels MeasureClip(const std::vector<int16_t>& samples, int sampleRate) {
  std::vector<float> x(samples.size());
  float peak = 0.0F;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    x[i] = static_cast<float>(samples[i]) / 32767.0F;
    peak = std::max(peak, std::fabs(x[i]));
  }
  ClipLevels levels;
  levels.peak = peak;
  levels.loudness = Weighted(x, sampleRate, false);
  levels.phoneLoudness = Weighted(x, sampleRate, true);
  const auto first = std::find_if(x.begin(), x.end(), [&](float s) { return std::fabs(s) >= 0.1F * peak; });
  levels.onset = peak > 0.0F ? static_cast<double>(first - x.begin()) / sampleRate : 0.0;
  return levels;
}

}  // namespace engine
