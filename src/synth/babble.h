// Character "babble": a spoken line turned into a run of pitched syllable blips. Each kana is one blip
// (a mora), so the line's rhythm follows its text; the vowel colours the blip, the consonant gives it a
// little noisy onset, and the punctuation shapes the melody (a question rises at the end, "！" lifts,
// "…" trails off, "、" and "。" breathe).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "synth/recipe.h"

namespace synth {

enum class Mood { Calm, Happy, Angry, Sad };

struct VoiceStyle {
  double pitch = 440.0;  // Hz, the speaker's middle
  Wave wave = Wave::Square;
  double range = 4.0;       // semitones the melody moves around the middle
  double brightness = 1.0;  // scales the vowel filters
  double gain = 0.5;
  Mood mood = Mood::Calm;
  Vibrato vibrato;
  uint32_t seed = 1;
};

struct Syllable {
  enum class Kind { Mora, Hold, Stop, ShortPause, LongPause };
  Kind kind = Kind::Mora;
  char consonant = '-';  // 'k', 's', ..., '-' for none
  char vowel = 'a';      // 'a' 'i' 'u' 'e' 'o', 'n' for the nasal
  uint32_t code = 0;     // the character it came from, for the pitch jitter
};

struct SpokenLine {
  std::vector<Syllable> syllables;
  enum class Ending { Plain, Question, Exclaim, Trail } ending = Ending::Plain;
};

// Splits UTF-8 text into syllables. Small kana join the mora before them, "ー" holds it, "っ" is a short
// stop; kanji count as two morae and Latin vowels as one. Pauses at the very end are dropped.
SpokenLine SplitLine(std::string_view utf8);

// The blips of a line laid out over [start, start + length). Throws std::invalid_argument if the line
// has no syllables or does not fit (a blip shorter than 30 ms).
std::vector<Layer> BabbleLayers(std::string_view utf8, double start, double length, const VoiceStyle& style);

}  // namespace synth
