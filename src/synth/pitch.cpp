/*
 * Converts note names to frequencies by way of MIDI note numbers, and shifts frequencies by
 * semitones.
 */
#include "synth/pitch.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace synth {

std::optional<double> NoteFrequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  const std::string octaveText(name.substr(i));
  // Two characters leave room for "-1" or "10"; a name such as "C#" has no octave and is refused.
  if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
  std::size_t digitsFrom = octaveText[0] == '-' ? 1 : 0;
  if (digitsFrom == octaveText.size()) return std::nullopt;
  for (std::size_t k = digitsFrom; k < octaveText.size(); ++k) {
    if (octaveText[k] < '0' || octaveText[k] > '9') return std::nullopt;
  }
  const int octave = std::atoi(octaveText.c_str());
  // A4 gives (4 + 1) * 12 + 9 = 69, hence 440 Hz. The semitone may be -1 or 12 here: Cb4 gives 59,
  // the same as B3.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Transpose(double freq, double semitones) {
  return freq * std::pow(2.0, semitones / 12.0);
}

}  // namespace synth
