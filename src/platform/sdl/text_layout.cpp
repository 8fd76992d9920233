#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <algorithm>
#include <iterator>

namespace sdlfront {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiPresentation = 0xFE0F;  // variation selector 16
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kCombiningKeycap = 0x20E3;

struct Range {
  char32_t from, to;
};

bool InRanges(char32_t c, const Range* begin, const Range* end) {
  return std::any_of(begin, end, [c](const Range& r) { return c >= r.from && c <= r.to; });
}

// Code points below the supplementary planes that show as emoji even without a variation selector.
// The rest of that block (☀, ★, ♪, ✓ …) is ordinary text that the Japanese font draws.
constexpr Range kBmpEmoji[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool ShowsAsEmoji(char32_t c) {
  if (c >= 0x1F000 && c <= 0x1FAFF) return true;  // the pictograph planes: the text font has none of them
  return InRanges(c, std::begin(kBmpEmoji), std::end(kBmpEmoji));
}

// Marks that belong to the character before them.
bool Extends(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||    // combining diacritics
         (c >= 0x3099 && c <= 0x309A) ||    // combining (han)dakuten
         (c >= 0xFE00 && c <= 0xFE0F) ||    // variation selectors
         (c >= 0x1F3FB && c <= 0x1F3FF) ||  // skin tones
         (c >= 0xE0020 && c <= 0xE007F) ||  // tag characters of subdivision flags
         c == kCombiningKeycap;
}

// May not begin a line: small kana, the long-vowel mark, iteration marks, closing brackets, punctuation.
constexpr Range kNoLineStart[] = {
    {0x3041, 0x3041}, {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049},  // ぁぃぅぇぉ
    {0x3063, 0x3063}, {0x3083, 0x3083}, {0x3085, 0x3085}, {0x3087, 0x3087}, {0x308E, 0x308E},  // っゃゅょゎ
    {0x3095, 0x3096},                                                                          // ゕゖ
    {0x30A1, 0x30A1}, {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7}, {0x30A9, 0x30A9},  // ァィゥェォ
    {0x30C3, 0x30C3}, {0x30E3, 0x30E3}, {0x30E5, 0x30E5}, {0x30E7, 0x30E7}, {0x30EE, 0x30EE},  // ッャュョヮ
    {0x30F5, 0x30F6}, {0x31F0, 0x31FF},                    // ヵヶ, ㇰ…
    {0x30FC, 0x30FC}, {0xFF70, 0xFF70},                    // ー
    {0x309D, 0x309E}, {0x30FD, 0x30FE}, {0x3005, 0x3005},  // ゝゞヽヾ々
    {0x30FB, 0x30FB},                                      // ・
    {0x3001, 0x3002}, {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E}, {0xFF01, 0xFF01}, {0xFF1F, 0xFF1F},  // 、。，．！？
    {0xFF1A, 0xFF1B}, {0x2026, 0x2026}, {0x2025, 0x2025},                                      // ：；…‥
    {0x300D, 0x300D}, {0x300F, 0x300F}, {0xFF09, 0xFF09}, {0x3011, 0x3011}, {0x3009, 0x3009},  // 」』）】〉
    {0x300B, 0x300B}, {0x3015, 0x3015}, {0x3017, 0x3017}, {0x3019, 0x3019}, {0xFF3D, 0xFF3D},  // 》〕〗〙］
    {0xFF5D, 0xFF5D}, {0x201D, 0x201D}, {0x2019, 0x2019},                                      // ｝”’
    {')', ')'},       {']', ']'},       {'}', '}'},       {',', ','},       {'.', '.'},
    {'!', '!'},       {'?', '?'},       {':', ':'},       {';', ';'},
};

// May not end a line: opening brackets.
constexpr Range kNoLineEnd[] = {
    {0x300C, 0x300C}, {0x300E, 0x300E}, {0xFF08, 0xFF08}, {0x3010, 0x3010}, {0x3008, 0x3008},  // 「『（【〈
    {0x300A, 0x300A}, {0x3014, 0x3014}, {0x3016, 0x3016}, {0x3018, 0x3018}, {0xFF3B, 0xFF3B},  // 《〔〖〘［
    {0xFF5B, 0xFF5B}, {0x201C, 0x201C}, {0x2018, 0x2018},                                      // ｛“‘
    {'(', '('},       {'[', '['},       {'{', '{'},
};

bool NoLineStart(char32_t c) {
  return InRanges(c, std::begin(kNoLineStart), std::end(kNoLineStart));
}
bool NoLineEnd(char32_t c) {
  return InRanges(c, std::begin(kNoLineEnd), std::end(kNoLineEnd));
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Letters, digits and the like that join into words which we keep whole. Japanese and emoji
// break between any two characters.
bool IsWordPart(const Cluster& c) {
  if (c.emoji || IsSpace(c.first) || c.first == '\n') return false;
  return c.first < 0x2E80;
}

// Japanese written with spaces between its phrases (分かち書き, as in the texts for children) breaks at
// the spaces (and after 、 and 。), so no phrase is split unless one alone is wider than the line;
// Japanese without spaces breaks between characters.
bool SpacedPhrases(const std::vector<Cluster>& clusters) {
  for (std::size_t i = 1; i + 1 < clusters.size(); ++i) {
    if (!IsSpace(clusters[i].first)) continue;
    const Cluster& before = clusters[i - 1];
    const Cluster& after = clusters[i + 1];
    const bool japaneseBefore = !IsWordPart(before) && !IsSpace(before.first) && before.first != '\n';
    const bool japaneseAfter = !IsWordPart(after) && !IsSpace(after.first) && after.first != '\n';
    if (japaneseBefore || japaneseAfter) return true;
  }
  return false;
}

// Where a phrase of spaced Japanese ends: at a space, or after a comma or a full stop.
bool EndsPhrase(char32_t c) {
  return IsSpace(c) || c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == '!' || c == '?';
}

bool IsHiragana(char32_t c) {
  return c >= 0x3041 && c <= 0x309F;
}
bool IsKatakana(char32_t c) {
  return (c >= 0x30A0 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) || c == 0xFF70;
}
bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}

// A break that falls between two phrases, where a reader expects one. Spaced Japanese: at its spaces
// and after its punctuation. Unspaced Japanese: after 、。！？, and where a word begins: a kanji after
// kana, a katakana word after hiragana. Kana never start a line after the word they belong to (a
// particle after its noun, the rest of a verb after its kanji, ゼンモ|です), nor a kanji after a kanji.
bool BreaksBetweenPhrases(const Cluster& before, const Cluster& after, bool spaced) {
  if (EndsPhrase(before.first)) return true;
  if (spaced) return false;
  if (IsHiragana(after.first) || IsKatakana(after.first)) return IsHiragana(before.first) && IsKatakana(after.first);
  if (IsKanji(after.first)) return !IsKanji(before.first);
  return true;
}

bool MayBreakBetween(const Cluster& before, const Cluster& after) {
  if (IsSpace(after.first)) return false;  // spaces stay with the line they end
  if (IsSpace(before.first)) return true;
  if (NoLineStart(after.first) || NoLineEnd(before.first)) return false;
  return !(IsWordPart(before) && IsWordPart(after));
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return c;
}

std::vector<Cluster> SplitClusters(std::string_view text) {
  std::vector<Cluster> clusters;
  std::size_t pos = 0;
  while (pos < text.size()) {
    Cluster cluster;
    cluster.begin = pos;
    cluster.first = DecodeUtf8(text, pos);
    bool emojiSelector = false;
    bool textSelector = false;
    bool keycap = false;
    if (IsRegionalIndicator(cluster.first) && pos < text.size()) {
      std::size_t peek = pos;
      if (IsRegionalIndicator(DecodeUtf8(text, peek))) pos = peek;
    }
    while (pos < text.size() && cluster.first != '\n') {
      std::size_t peek = pos;
      const char32_t next = DecodeUtf8(text, peek);
      if (next == kZeroWidthJoiner) {
        if (peek < text.size()) DecodeUtf8(text, peek);  // the joined partner
      } else if (!Extends(next)) {
        break;
      }
      emojiSelector = emojiSelector || next == kEmojiPresentation;
      textSelector = textSelector || next == kTextPresentation;
      keycap = keycap || next == kCombiningKeycap;
      pos = peek;
    }
    cluster.end = pos;
    cluster.emoji = !textSelector && (emojiSelector || keycap || IsRegionalIndicator(cluster.first) ||
                                      ShowsAsEmoji(cluster.first));
    clusters.push_back(cluster);
  }
  return clusters;
}

namespace {

// Appends the text of the clusters, with broken UTF-8 replaced so that the font never sees it.
void AppendClusters(std::string& out, std::string_view text, const Cluster* begin, const Cluster* end) {
  for (const Cluster* c = begin; c != end; ++c) {
    std::string_view piece = text.substr(c->begin, c->end - c->begin);
    if (c->first == kReplacement && piece != "\xEF\xBF\xBD") piece = "\xEF\xBF\xBD";
    out.append(piece);
  }
}

}  // namespace

std::vector<TextRun> SplitEmojiRuns(std::string_view text) {
  std::vector<TextRun> runs;
  const std::vector<Cluster> clusters = SplitClusters(text);
  for (std::size_t i = 0; i < clusters.size();) {
    std::size_t j = i;
    while (j < clusters.size() && clusters[j].emoji == clusters[i].emoji) ++j;
    TextRun run;
    run.emoji = clusters[i].emoji;
    AppendClusters(run.text, text, clusters.data() + i, clusters.data() + j);
    runs.push_back(std::move(run));
    i = j;
  }
  return runs;
}

namespace {

struct Wrapped {
  std::vector<std::string> lines;
  bool cut = false;  // some line was broken inside a phrase or a word, for want of room
};

Wrapped Wrap(std::string_view text, float maxWidth, const MeasureCluster& measure) {
  Wrapped wrapped;
  std::vector<std::string>& lines = wrapped.lines;
  const std::vector<Cluster> clusters = SplitClusters(text);
  const Cluster* const all = clusters.data();
  std::vector<float> widths(clusters.size(), 0.0f);
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    const Cluster& c = clusters[i];
    if (c.first != '\n') widths[i] = measure(text.substr(c.begin, c.end - c.begin), c.emoji);
  }

  const auto emit = [&](std::size_t from, std::size_t to) {
    while (to > from && IsSpace(clusters[to - 1].first)) --to;
    std::string line;
    AppendClusters(line, text, all + from, all + to);
    lines.push_back(std::move(line));
  };
  const auto skipSpaces = [&](std::size_t i) {
    while (i < clusters.size() && IsSpace(clusters[i].first)) ++i;
    return i;
  };

  const bool spaced = SpacedPhrases(clusters);
  std::size_t lineStart = 0;
  std::size_t lastBreak = 0;  // a break is allowed before this cluster; 0 while there is none
  std::size_t lastPhrase = 0;  // the same, for a break between phrases
  float width = 0;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (clusters[i].first == '\n') {
      emit(lineStart, i);
      lineStart = i + 1;
      lastBreak = 0;
      lastPhrase = 0;
      width = 0;
      continue;
    }
    if (i > lineStart && MayBreakBetween(clusters[i - 1], clusters[i])) {
      lastBreak = i;
      if (BreaksBetweenPhrases(clusters[i - 1], clusters[i], spaced)) lastPhrase = i;
    }
    const bool overflows = maxWidth > 0 && i > lineStart && width + widths[i] > maxWidth;
    if (overflows && !IsSpace(clusters[i].first)) {
      // Break between the last two phrases; a phrase that fills the line alone at the last place the
      // kinsoku rules allow, and a word or a run of kinsoku characters that fills it where it overflows.
      std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
      if (lastPhrase > lineStart) breakAt = lastPhrase;
      if (breakAt != lastPhrase) wrapped.cut = true;
      emit(lineStart, breakAt);
      lineStart = skipSpaces(breakAt);
      lastBreak = 0;
      lastPhrase = 0;
      width = 0;
      for (std::size_t k = lineStart; k < i; ++k) width += widths[k];
    }
    if (i >= lineStart) width += widths[i];
  }
  if (lineStart < clusters.size() || lines.empty() || clusters.back().first == '\n') {
    emit(lineStart, clusters.size());
  }
  return wrapped;
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureCluster& measure) {
  return Wrap(text, maxWidth, measure).lines;
}

FittedText FitText(std::string_view text, int pixelSize, float width, float height, const MetricsAt& metrics) {
  const int smallest = std::max(1, static_cast<int>(std::floor(static_cast<float>(pixelSize) * kSmallestShrink)));
  FittedText out;
  std::optional<FittedText> firstFit;  // the largest size that fits, though it cuts a phrase
  for (int size = pixelSize;; size -= std::max(1, size / 32)) {
    size = std::max(size, smallest);
    const FontMetrics font = metrics(size);
    out.pixelSize = size;
    out.lineSkip = font.lineSkip;
    Wrapped wrapped = Wrap(text, width, font.measure);
    out.lines = std::move(wrapped.lines);
    if (width <= 0) {
      out.fits = true;
      return out;
    }
    bool fits = out.lines.size() <= 1 || static_cast<float>(out.lines.size()) * font.lineSkip <= height + 0.5f;
    for (const std::string& line : out.lines) {
      float w = 0;
      for (const Cluster& c : SplitClusters(line)) w += font.measure(std::string_view(line).substr(c.begin, c.end - c.begin), c.emoji);
      if (w > width + 0.5f) fits = false;
    }
    out.fits = fits;
    // A little smaller reads better than half a word on each line.
    if (fits && !wrapped.cut) return out;
    if (fits && !firstFit) firstFit = out;
    if (size == smallest) return firstFit ? *firstFit : out;
  }
}

}  // namespace sdlfront
