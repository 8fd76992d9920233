/*
 * Turns a melody string into timed notes with a recursive descent parser that makes one pass over
 * the text. ParseNoteSequence builds a fresh parser for each call; ParseItems hands tokens to
 * ParseToken and brackets to ParseGroup, which calls ParseItems again. They share two cursors:
 * pos_ is the place in the text and beat_ is the musical time, which becomes totalBeats at the
 * end. Malformed input leaves through Fail as an exception, so the caller gets no partial
 * sequence.
 */
#include "synth/note_sequence.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "synth/pitch.h"

namespace synth {
namespace {

constexpr std::size_t kMaxNotes = 100000;  // far more than any clip needs; nested repeats stop here

class SequenceParser {
 public:
  explicit SequenceParser(std::string_view text) : text_(text) {}

  NoteSequence Parse() {
    NoteSequence sequence;
    ParseItems(sequence, /*depth=*/0);
    // ParseItems stops at the end of the text or at a ']'; at depth 0 no group is open to claim
    // that bracket.
    if (pos_ < text_.size()) Fail("unexpected ']'");
    sequence.totalBeats = beat_;
    return sequence;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw std::invalid_argument(reason); }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '|')) {
      ++pos_;
    }
  }

  void ParseItems(NoteSequence& sequence, int depth) {
    for (;;) {
      SkipSpace();
      // The ']' is left unread: ParseGroup consumes it, and Parse must still see it to report a
      // stray one.
      if (pos_ >= text_.size() || text_[pos_] == ']') return;
      if (text_[pos_] == '[') {
        ++pos_;
        ParseGroup(sequence, depth + 1);
      } else {
        ParseToken(sequence);
      }
    }
  }

  void ParseGroup(NoteSequence& sequence, int depth) {
    if (depth > 8) Fail("groups nested too deep");
    const std::size_t firstNote = sequence.notes.size();
    const double groupStart = beat_;
    ParseItems(sequence, depth);
    if (pos_ >= text_.size()) Fail("'[' without ']'");
    ++pos_;  // ']'
    int count = 1;
    if (pos_ < text_.size() && text_[pos_] == '*') {
      ++pos_;
      const std::size_t from = pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      if (from == pos_) Fail("'*' needs a repeat count");
      count = std::atoi(std::string(text_.substr(from, pos_ - from)).c_str());
      if (count < 1 || count > 256) Fail("repeat count out of range");
    }
    const double groupBeats = beat_ - groupStart;
    // Copied out because push_back may reallocate the vector being read, and because the copies
    // must not be repeated in their turn.
    const std::vector<SequenceNote> once(sequence.notes.begin() + static_cast<std::ptrdiff_t>(firstNote),
                                         sequence.notes.end());
    if (once.size() * static_cast<std::size_t>(count) + firstNote > kMaxNotes) Fail("too many notes");
    // The first pass is already in place, so copies begin at k = 1. In "G5/2 [A4/0.5 B4/0.5]*2"
    // the group starts at beat 2 and spans 1 beat: the copies land at 3 and 3.5, and beat_ ends at
    // 4.
    for (int k = 1; k < count; ++k) {
      for (SequenceNote note : once) {
        note.beat += groupBeats * k;
        sequence.notes.push_back(note);
      }
    }
    beat_ = groupStart + groupBeats * count;
  }

  void ParseToken(NoteSequence& sequence) {
    const std::size_t from = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != '[' && text_[pos_] != ']' && text_[pos_] != '|') {
      ++pos_;
    }
    const std::string_view token = text_.substr(from, pos_ - from);
    std::string_view pitchPart = token;
    double beats = 1.0;
    if (const std::size_t slash = token.find('/'); slash != std::string_view::npos) {
      pitchPart = token.substr(0, slash);
      const std::string lengthText(token.substr(slash + 1));
      char* end = nullptr;
      beats = std::strtod(lengthText.c_str(), &end);
      // strtod stops at the first character it cannot use, so leftovers are an error. The negated
      // comparison refuses NaN along with zero and negative lengths.
      if (lengthText.empty() || *end != '\0' || !(beats > 0.0))
        Fail("bad length in '" + std::string(token) + "'");
    }
    if (pitchPart != "r") {
      SequenceNote note;
      note.beat = beat_;
      note.beats = beats;
      std::string_view fromName = pitchPart;
      std::string_view toName;
      if (const std::size_t arrow = pitchPart.find('>'); arrow != std::string_view::npos) {
        fromName = pitchPart.substr(0, arrow);
        toName = pitchPart.substr(arrow + 1);
      }
      const auto freq = NoteFrequency(fromName);
      if (!freq) Fail("unknown note '" + std::string(fromName) + "'");
      note.freq = *freq;
      if (!toName.empty()) {
        const auto to = NoteFrequency(toName);
        if (!to) Fail("unknown note '" + std::string(toName) + "'");
        note.slideTo = *to;
      }
      sequence.notes.push_back(note);
    }
    beat_ += beats;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  double beat_ = 0.0;
};

}  // namespace

NoteSequence ParseNoteSequence(std::string_view text) {
  return SequenceParser(text).Parse();
}

}  // namespace synth
