// Note names ("A4", "C#5", "Bb3") and semitone arithmetic.
#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Frequency of a note name in equal temperament with A4 = 440 Hz; nullopt if it is not a note name.
std::optional<double> NoteFrequency(std::string_view name);

double Transpose(double freq, double semitones);

}  // namespace synth
