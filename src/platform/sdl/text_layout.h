#pragma once
// Text shaping the way SDL_ttf can't do it for us: one font has no emoji, the other has nothing
// but emoji, and neither knows where a Japanese line may break. Pure functions, no SDL.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdlfront {

// One user-perceived character: a code point with its combining marks, variation selectors,
// skin tones, keycap, zero-width-joined partners, or a flag's pair of regional indicators.
struct Cluster {
  std::size_t begin = 0;  // byte offsets into the text
  std::size_t end = 0;
  char32_t first = 0;  // the leading code point
  bool emoji = false;  // drawn with the emoji font
};

// A stretch of text drawn with one font.
struct TextRun {
  std::string text;
  bool emoji = false;

  bool operator==(const TextRun&) const = default;
};

// Decodes one code point at `pos` and moves `pos` past it. Broken UTF-8 reads as U+FFFD, one byte at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

std::vector<Cluster> SplitClusters(std::string_view text);

// Consecutive clusters of the same kind joined into runs; a newline stays inside its text run.
std::vector<TextRun> SplitEmojiRuns(std::string_view text);

// Width of one cluster in the caller's units (pixels, usually).
using MeasureCluster = std::function<float(std::string_view cluster, bool emoji)>;

// Breaks text into lines no wider than maxWidth (0 or less: only at newlines). Latin words stay whole
// unless one alone is too wide. Japanese written with spaces between its phrases breaks at those
// spaces and after 、。！？; Japanese without them after 、。！？ and where a word begins (a kanji after
// kana, katakana after hiragana), never inside the kana of a word. Only a phrase wider than the line is
// cut, between any two characters except before small kana, the long-vowel mark, closing brackets and
// punctuation, or after an opening bracket. Spaces at a break are dropped.
std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureCluster& measure);

// A font at one pixel size: how wide a cluster is and how far apart its lines are.
struct FontMetrics {
  MeasureCluster measure;
  float lineSkip = 0;
};
using MetricsAt = std::function<FontMetrics(int pixelSize)>;

// Words that do not fit their box are drawn smaller rather than spill out, down to this share of their
// size; below it they would no longer read, and the content has to change.
inline constexpr float kSmallestShrink = 0.6f;

struct FittedText {
  int pixelSize = 0;
  std::vector<std::string> lines;
  float lineSkip = 0;
  bool fits = false;  // false: even the smallest size spills over (it is drawn at that size)
};

// The largest size, from pixelSize down to kSmallestShrink of it, at which the text wrapped to `width`
// has no line wider than the box and its lines fit `height`, preferring a size at which no phrase is
// cut. One line always fits the height: a label
// may be drawn a little taller than its box, as it always was. width 0: no wrapping and no check.
FittedText FitText(std::string_view text, int pixelSize, float width, float height, const MetricsAt& metrics);

}  // namespace sdlfront
