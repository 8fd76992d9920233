// How loud a clip sounds: the loudest 400 ms through a broadcast-style weighting (a gentle lift above
// about 1.5 kHz and a cut below about 40 Hz), on a full-range speaker and on a phone's small one.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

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

}  // namespace engine
