/*
 * Turns text into timed notes in two passes. SplitLine decodes the characters and sorts them into
 * morae and marks, keeping the melody's ending apart from the list. BabbleLayers then shares the
 * given time among those syllables by weight, groups them into phrases, and walks them with a
 * running clock, adding one tone note for each mora and a noise note where the consonant has an
 * onset. Nothing is random: pitch jitter and the invented readings of kanji come from a hash, so
 * equal input gives equal notes.
 */
#include "synth/babble.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "synth/pitch.h"

namespace synth {
namespace {

// Hiragana from U+3041, two letters each: consonant ('-' none, 'x' small kana, 'Q' the stop, 'N' the
// nasal) and vowel. Katakana are the same table shifted by 0x60.
constexpr std::string_view kHiragana =
    "xa-axi-ixu-uxe-exo-o"            // ぁあぃいぅうぇえぉお
    "kagakigikugukegekogo"            // かがきぎくぐけげこご
    "sazasizisuzusezesozo"            // さざしじすずせぜそぞ
    "tadatidiQQtudutedetodo"          // ただちぢっつづてでとど
    "naninuneno"                      // なにぬねの
    "habapahibipihubupuhebepehobopo"  // はばぱひびぴふぶぷへべぺほぼぽ
    "mamimumemo"                      // まみむめも
    "xayaxuyuxoyo"                    // ゃやゅゆょよ
    "rarirurero"                      // らりるれろ
    "xawawiwewoNNvuxaxe";             // ゎわゐゑをんゔゕゖ
// Both ends count: 0x3041 to 0x3096 is 86 characters, so the table must stay 172 letters long, or
// AddKana picks the wrong pair.
constexpr char32_t kHiraganaFirst = 0x3041;
constexpr char32_t kHiraganaLast = 0x3096;
constexpr char32_t kKatakanaShift = 0x60;

// The lead byte gives its low bits and the number of bytes to follow, and each of those adds six
// bits: E3 81 82 goes 0x3, 0xC1, 0x3042. A sequence cut short by the end of the text stops there
// instead of reading on.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = byte;
    if (byte >= 0xF0) {
      extra = 3;
      code = byte & 0x07;
    } else if (byte >= 0xE0) {
      extra = 2;
      code = byte & 0x0F;
    } else if (byte >= 0xC0) {
      extra = 1;
      code = byte & 0x1F;
    } else if (byte >= 0x80) {
      ++i;  // a stray continuation byte
      continue;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    out.push_back(code);
  }
  return out;
}

// Every step can be undone on 32 bits, so two different inputs never collide, yet neighbouring
// character codes land far apart.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

bool IsLatinVowel(char32_t c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

void AddMora(SpokenLine& line, char consonant, char vowel, char32_t code) {
  Syllable s;
  s.kind = Syllable::Kind::Mora;
  s.consonant = consonant;
  s.vowel = vowel;
  s.code = static_cast<uint32_t>(code);
  line.syllables.push_back(s);
  line.ending = SpokenLine::Ending::Plain;  // only punctuation after the last mora shapes the ending
}

// Leaves the ending alone, so a comma or space after a question mark does not undo the question.
void AddMark(SpokenLine& line, Syllable::Kind kind) {
  Syllable s;
  s.kind = kind;
  line.syllables.push_back(s);
}

// False means the character is not in the table and SplitLine should try its other cases.
bool AddKana(SpokenLine& line, char32_t c) {
  char32_t hira = c;
  // Only the lookup uses the shifted code. The mora stores the character as written, so か and カ
  // share their letters but get separate jitter.
  if (c >= kHiraganaFirst + kKatakanaShift && c <= kHiraganaLast + kKatakanaShift) hira = c - kKatakanaShift;
  if (hira < kHiraganaFirst || hira > kHiraganaLast) return false;
  const std::size_t at = static_cast<std::size_t>(hira - kHiraganaFirst) * 2;
  const char consonant = kHiragana[at];
  const char vowel = kHiragana[at + 1];
  if (consonant == 'Q') {
    AddMark(line, Syllable::Kind::Stop);
  } else if (consonant == 'N') {
    // The nasal is a full mora with a vowel code of its own; 'm' gets no noise in AddOnset.
    AddMora(line, 'm', 'n', c);
  } else if (consonant == 'x') {
    // A small kana colours the mora before it (きゃ is one mora), or stands alone at the start.
    if (!line.syllables.empty() && line.syllables.back().kind == Syllable::Kind::Mora) {
      // Only the vowel changes: き is 'k','i', and ゃ makes it 'k','a', still with the code of き.
      // After a mark there is no mora to join, so the small kana gets its own.
      line.syllables.back().vowel = vowel;
    } else {
      AddMora(line, '-', vowel, c);
    }
  } else {
    AddMora(line, consonant, vowel, c);
  }
  return true;
}

// Semitones added to the mora's pitch. They are not scaled by the range, so vowels stay apart even
// in a flat voice.
double VowelPitch(char vowel) {
  switch (vowel) {
    case 'i':
      return 0.8;
    case 'e':
      return 0.4;
    case 'o':
      return -0.4;
    case 'u':
      return -0.6;
    case 'n':
      return -1.0;
    default:
      return 0.0;
  }
}

double VowelDuty(char vowel) {
  switch (vowel) {
    case 'i':
      return 0.18;
    case 'e':
      return 0.25;
    case 'u':
      return 0.35;
    case 'o':
      return 0.42;
    default:
      return 0.5;
  }
}

// In Hz, before the style's brightness scales it. The nasal is the darkest, like a closed mouth.
double VowelCutoff(char vowel) {
  switch (vowel) {
    case 'i':
      return 3200.0;
    case 'e':
      return 2800.0;
    case 'u':
      return 1200.0;
    case 'o':
      return 1500.0;
    case 'n':
      return 700.0;
    default:
      return 2600.0;
  }
}

// Length in slots. A hold weighs as much as a mora, so かー lasts twice as long as か.
double Weight(Syllable::Kind kind) {
  switch (kind) {
    case Syllable::Kind::Stop:
      return 0.5;
    case Syllable::Kind::ShortPause:
      return 0.75;
    case Syllable::Kind::LongPause:
      return 1.25;
    default:
      return 1.0;
  }
}

// rangeScale reaches every step measured in the range; blipSlide does not, and the last mora of a
// question or a trailing line replaces it.
struct MoodShape {
  double shift;       // semitones on the speaker's middle
  double rangeScale;  // how far the melody moves
  double blipSlide;   // semitones each blip bends over its length
};

MoodShape ShapeOf(Mood mood) {
  switch (mood) {
    case Mood::Happy:
      return {3.0, 1.3, 0.7};
    case Mood::Angry:
      return {-3.0, 1.2, -1.5};
    case Mood::Sad:
      return {-2.0, 0.6, -0.8};
    default:
      return {0.0, 1.0, -0.3};
  }
}

// Onset noise by consonant: plosives click, fricatives hiss, the rest glide in quietly.
void AddOnset(Layer& noise, char consonant, double start, double emphasis) {
  double length = 0.0;
  double gain = 0.0;
  switch (consonant) {
    case 'k':
    case 't':
    case 'p':
      length = 0.014;
      gain = 0.5;
      break;
    case 's':
    case 'z':
    case 'h':
      length = 0.035;
      gain = 0.3;
      break;
    case 'g':
    case 'd':
    case 'b':
    case 'v':
      length = 0.012;
      gain = 0.3;
      break;
    default:
      // Any other consonant, '-' included, adds no note, so the noise layer can stay empty.
      return;
  }
  Note note;
  note.start = start;
  note.length = length;
  note.freq = 0.0;
  // Takes the blip's own gain, so the click grows along with an accented mora.
  note.gain = gain * emphasis;
  noise.notes.push_back(note);
}

}  // namespace

SpokenLine SplitLine(std::string_view utf8) {
  SpokenLine line;
  // The Latin consonant waiting for its vowel. In "ska" the k replaces the s, giving one mora
  // 'k','a'; a consonant that no vowel follows adds nothing.
  char latinOnset = '-';
  for (const char32_t raw : DecodeUtf8(utf8)) {
    char32_t c = raw;
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (AddKana(line, c)) continue;
    switch (c) {
      case 0x30FC:  // ー
      case 0x301C:  // 〜
      case 0xFF5E:  // ～
      case '~':
        // A hold with nothing before it is dropped, since it would only delay the line.
        if (!line.syllables.empty()) AddMark(line, Syllable::Kind::Hold);
        continue;
      case 0x3001:
      case 0xFF0C:
      case ',':
      case ' ':
      case 0x3000:
      case 0x30FB:
        // Pauses are not merged: a comma and a space make two.
        AddMark(line, Syllable::Kind::ShortPause);
        continue;
      case 0x3002:
      case 0xFF0E:
      case '.':
        AddMark(line, Syllable::Kind::LongPause);
        // The last sentence mark wins: "!?" ends as a question.
        line.ending = SpokenLine::Ending::Plain;
        continue;
      case 0xFF01:
      case '!':
        AddMark(line, Syllable::Kind::LongPause);
        line.ending = SpokenLine::Ending::Exclaim;
        continue;
      case 0xFF1F:
      case '?':
        AddMark(line, Syllable::Kind::LongPause);
        line.ending = SpokenLine::Ending::Question;
        continue;
      case 0x2026:  // …
        AddMark(line, Syllable::Kind::LongPause);
        line.ending = SpokenLine::Ending::Trail;
        continue;
      default:
        break;
    }
    // A made-up reading, the same each time a kanji appears. Separate bits of the hash choose the
    // consonant and the two vowels, and c + 1 gives the second mora a jitter of its own.
    if (c >= 0x4E00 && c <= 0x9FFF) {
      static constexpr char kVowels[] = "aiueo";
      const uint32_t h = Hash(static_cast<uint32_t>(c));
      AddMora(line, "kstnhmr"[h % 7], kVowels[(h >> 8) % 5], c);
      AddMora(line, '-', kVowels[(h >> 16) % 5], c + 1);
    } else if (IsLatinVowel(c)) {
      AddMora(line, latinOnset, static_cast<char>(c), c);
      latinOnset = '-';
      continue;
    } else if (c >= '0' && c <= '9') {
      // The digit modulo five picks the vowel: '7' gives 2, so 'n','u'.
      AddMora(line, 'n', "aiueo"[(c - '0') % 5], c);
    }
    // A Latin consonant becomes the onset of the vowel after it.
    latinOnset = (c >= 'b' && c <= 'z') ? static_cast<char>(c) : '-';
  }
  // Closing pauses would take time from the morae. The ending is stored apart, so か？ loses its
  // pause but still rises. A line of punctuation alone comes out empty.
  while (!line.syllables.empty() && (line.syllables.back().kind == Syllable::Kind::ShortPause ||
                                     line.syllables.back().kind == Syllable::Kind::LongPause ||
                                     line.syllables.back().kind == Syllable::Kind::Stop)) {
    line.syllables.pop_back();
  }
  return line;
}

std::vector<Layer> BabbleLayers(std::string_view utf8, double start, double length, const VoiceStyle& style) {
  const SpokenLine line = SplitLine(utf8);
  double totalWeight = 0.0;
  int morae = 0;
  for (const Syllable& s : line.syllables) {
    totalWeight += Weight(s.kind);
    if (s.kind == Syllable::Kind::Mora) ++morae;
  }
  // Must come before the division: one mora is enough to keep totalWeight above zero.
  if (morae == 0) throw std::invalid_argument("no syllables to speak");
  constexpr double kTail = 0.04;  // the last blip's release
  // かっか weighs 1 + 0.5 + 1 = 2.5, so in 1.04 s a slot is 1.0 / 2.5 = 0.4 s.
  const double slot = (length - kTail) / totalWeight;
  // The limit is on the slot, of which a blip fills 0.8. A length no longer than kTail gives a
  // slot of zero or less and is refused here too.
  if (slot < 0.03) {
    throw std::invalid_argument(std::to_string(morae) + " syllables do not fit in " + std::to_string(length) +
                                " s");
  }

  const MoodShape shape = ShapeOf(style.mood);
  const double range = style.range * shape.rangeScale;
  const double middle = Transpose(style.pitch, shape.shift);

  Layer tone;
  tone.instrument.wave = style.wave;
  tone.instrument.envelope = Envelope{0.006, 0.06, 0.65, 0.035};
  tone.instrument.vibrato = style.vibrato;
  tone.instrument.gain = style.gain;
  tone.instrument.seed = style.seed;
  Layer noise;
  noise.instrument.wave = Wave::Noise;
  noise.instrument.envelope = Envelope{0.001, 0.02, 0.3, 0.006};
  noise.instrument.highpass = 2500.0;
  noise.instrument.gain = style.gain * 0.5;
  noise.instrument.seed = style.seed * 7919U + 13U;

  // Phrases run between pauses; each starts low, rises on its second mora and drifts down.
  std::vector<std::size_t> phraseOf(line.syllables.size());
  std::vector<int> phraseMorae;
  {
    std::size_t phrase = 0;
    int count = 0;
    for (std::size_t i = 0; i < line.syllables.size(); ++i) {
      const auto kind = line.syllables[i].kind;
      // A phrase closes only once it holds a mora, so leading or repeated pauses make no empty
      // ones. The pause itself goes to the phrase after it: あい、う gives phrases 0, 0, 1, 1 and
      // counts 2 and 1.
      if ((kind == Syllable::Kind::ShortPause || kind == Syllable::Kind::LongPause) && count > 0) {
        phraseMorae.push_back(count);
        ++phrase;
        count = 0;
      }
      phraseOf[i] = phrase;
      if (kind == Syllable::Kind::Mora) ++count;
    }
    phraseMorae.push_back(count);
  }
  // Searched for, not taken from the back, because holds may follow the last mora.
  std::size_t lastMora = 0;
  for (std::size_t i = 0; i < line.syllables.size(); ++i) {
    if (line.syllables[i].kind == Syllable::Kind::Mora) lastMora = i;
  }

  double t = start;
  int indexInPhrase = 0;
  std::size_t currentPhrase = 0;
  bool afterStop = false;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // An index, not a pointer, because adding notes may move the vector's storage.
  std::size_t previous = kNone;  // the blip a hold stretches
  for (std::size_t i = 0; i < line.syllables.size(); ++i) {
    const Syllable& s = line.syllables[i];
    const double span = slot * Weight(s.kind);
    if (phraseOf[i] != currentPhrase) {
      currentPhrase = phraseOf[i];
      indexInPhrase = 0;
    }
    switch (s.kind) {
      case Syllable::Kind::Hold:
        if (previous != kNone) {
          Note& held = tone.notes[previous];
          held.length += span;
          // Measured from the blip's starting pitch, so several holds lengthen it further but do
          // not deepen the fall: with a range of 4 it is 0.6 semitones.
          held.slideTo = Transpose(held.freq, -0.15 * range);
        }
        break;
      case Syllable::Kind::Stop:
        // Stays set until the next mora, which comes out 15% louder.
        afterStop = true;
        previous = kNone;
        break;
      case Syllable::Kind::ShortPause:
      case Syllable::Kind::LongPause:
        previous = kNone;
        break;
      case Syllable::Kind::Mora: {
        const int inPhrase = std::max(1, phraseMorae[currentPhrase]);
        // Runs from 0 to 1 over the phrase; a lone mora stays at 0, avoiding a division by zero.
        const double progress = inPhrase > 1 ? static_cast<double>(indexInPhrase) / (inPhrase - 1) : 0.0;
        // From -0.5 to 0.5, set by character and seed but not by position, so one speaker bends a
        // given kana the same way each time.
        const double jitter =
            (static_cast<double>(Hash(s.code * 2654435761U + style.seed) % 1000) / 999.0 - 0.5);
        // With a range of 4 and three morae, before jitter and vowel: -1.2, then -0.7 + 0.8 = 0.1,
        // then -1.4 + 0.8 = -0.6.
        double semis = -0.35 * range * progress + (indexInPhrase == 0 ? -0.3 * range : 0.2 * range) +
                       jitter * 0.5 * range + VowelPitch(s.vowel);
        double slide = shape.blipSlide;
        double gain = afterStop ? 1.15 : 1.0;
        if (i == lastMora) {
          switch (line.ending) {
            case SpokenLine::Ending::Question:
              slide = 1.2 * range;
              break;
            case SpokenLine::Ending::Exclaim:
              semis += 0.5 * range;
              gain *= 1.2;
              break;
            case SpokenLine::Ending::Trail:
              slide = -0.8 * range;
              break;
            default:
              break;
          }
        }
        Note note;
        note.start = t;
        note.length = slot * 0.8;  // a little air between blips
        note.freq = Transpose(middle, semis);
        note.slideTo = Transpose(note.freq, slide);
        note.gain = gain;
        note.duty = VowelDuty(s.vowel);
        note.lowpass = VowelCutoff(s.vowel) * style.brightness;
        tone.notes.push_back(note);
        previous = tone.notes.size() - 1;
        AddOnset(noise, s.consonant, t, gain);
        afterStop = false;
        ++indexInPhrase;
        break;
      }
    }
    // Silent syllables move the clock too, so the walk ends at start + length - kTail.
    t += span;
  }
  // The very last blip keeps its release inside the line.
  if (!tone.notes.empty()) {
    // The slots stop kTail short of the end, which leaves room for this extra length.
    Note& last = tone.notes.back();
    last.length = std::min(last.length + kTail, start + length - last.start);
  }
  std::vector<Layer> layers;
  layers.push_back(std::move(tone));
  // The tone is always first; callers cannot count on a second layer.
  if (!noise.notes.empty()) layers.push_back(std::move(noise));
  return layers;
}

}  // namespace synth
