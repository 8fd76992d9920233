#include "synth/loudness.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kWindow = 0.4;  // seconds
constexpr double kHop = 0.01;    // seconds between window positions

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

double Weighted(const std::vector<float>& samples, int rate, bool phone) {
  LoudnessMeter meter(rate, phone);
  meter.Add(samples.data(), samples.size());
  return meter.Result();
}

}  // namespace

// Measured at half the sample rate, on the mean of each pair of samples: what that takes away lies above
// 11 kHz and changes the figure by less than a tenth of a decibel, and it halves the cost, which matters
// because every clip is measured as it renders.
LoudnessMeter::LoudnessMeter(int sampleRate, bool phone)
    : shelf_(Shelf(sampleRate / 2)),
      low_(HighPass(sampleRate / 2, 38.13547087602444, 0.5003270373238773)),
      speaker_(HighPass(sampleRate / 2, 400.0, 0.7071067811865476)),
      phone_(phone),
      hop_(static_cast<std::size_t>(std::lround(kHop * (sampleRate / 2)))),
      span_(static_cast<std::size_t>(std::lround(kWindow / kHop))),
      window_(span_, 0.0) {}

void LoudnessMeter::Add(const float* samples, std::size_t count) {
  std::size_t i = 0;
  if (halfPair_ && count > 0) {
    AddPair(0.5 * (held_ + samples[0]));
    halfPair_ = false;
    i = 1;
  }
  for (; i + 1 < count; i += 2) AddPair(0.5 * (samples[i] + samples[i + 1]));
  if (i < count) {
    held_ = samples[i];
    halfPair_ = true;
  }
}

void LoudnessMeter::AddPair(double x) {
  if (phone_) x = speaker_(x);
  x = low_(shelf_(x));
  energy_ += x * x;
  if (++inHop_ == hop_) CloseHop();
}

// Energy per hop, and the best run of hops that makes up one window.
void LoudnessMeter::CloseHop() {
  double& oldest = window_[hops_ % span_];
  run_ += energy_;
  if (hops_ >= span_) run_ -= oldest;
  oldest = energy_;
  ++hops_;
  best_ = std::max(best_, run_);
  energy_ = 0.0;
  inHop_ = 0;
}

double LoudnessMeter::Result() const {
  // A clip that ends inside a pair or a hop: the pair is made up with silence, the hop counts as it is.
  LoudnessMeter rest = *this;
  if (rest.halfPair_) rest.AddPair(0.5 * (rest.held_ + 0.0F));
  if (rest.inHop_ > 0) rest.CloseHop();
  const double meanSquare = rest.best_ / static_cast<double>(span_ * hop_);
  if (meanSquare <= 1e-12) return kSilentLoudness;
  return std::max(kSilentLoudness, -0.691 + 10.0 * std::log10(meanSquare));
}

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

}  // namespace synth
