// The little melody language of the recipes' "notes" strings.
//
//   "C5 E5 G5/2 r/0.5 [A4/0.5 B4/0.5]*2 | C5>G4/3"
//
// A token is a note name or "r" (a rest), optionally followed by "/beats" (default 1 beat). "X>Y" slides
// from X to Y over the note. "[ ... ]*N" repeats a group N times; groups nest. "|" marks a bar and is
// ignored.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace synth {

struct SequenceNote {
  double beat = 0.0;   // start, in beats from the sequence's start
  double beats = 1.0;  // length in beats
  double freq = 0.0;
  double slideTo = 0.0;  // 0 = steady
};

struct NoteSequence {
  std::vector<SequenceNote> notes;  // rests leave gaps
  double totalBeats = 0.0;
};

// Throws std::invalid_argument with a short reason ("unknown note 'H4'") for a malformed string.
NoteSequence ParseNoteSequence(std::string_view text);

}  // namespace synth
