/*
 * Checks text layout in three steps that build on each other: cutting UTF-8 into emoji runs and
 * clusters, wrapping clusters into lines of a given width, and choosing a size at which the
 * wrapped lines fit a box. Each test walks a table of cases and names the failing one. Wrapping
 * and fitting get their widths from small made-up measures instead of fonts, so the expected
 * breaks and sizes can be worked out by hand.
 */
#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdlfront {
namespace {

// The runs are listed in text order, with true marking emoji. Joined together they give the text
// back, except that bytes which aren't valid UTF-8 come out as U+FFFD (EF BF BD), one for each
// stray byte in these cases.
struct RunCase {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};

TEST(EmojiRuns, SplitsTextFromEmoji) {
  // The selectors are invisible here: U+FE0F after a character asks for emoji, and U+FE0E (EF B8
  // 8E) asks for text. So ❤ is text until FE0F follows it, while ☕ is emoji until FE0E does.
  const std::vector<RunCase> cases = {
      {"japanese around emoji", "ペンギン🐧です", {{"ペンギン", false}, {"🐧", true}, {"です", false}}},
      {"emoji-presentation symbol, text star", "☕と★", {{"☕", true}, {"と★", false}}},
      {"heart needs the selector", "❤️❤", {{"❤️", true}, {"❤", false}}},
      {"text selector wins", "☕\xEF\xB8\x8E", {{"☕\xEF\xB8\x8E", false}}},
      {"keycap", "1️⃣2", {{"1️⃣", true}, {"2", false}}},
      {"flags and zwj family stay emoji",
       "🇯🇵👨‍👩‍👧",
       {{"🇯🇵👨‍👩‍👧", true}}},
      {"skin tone", "👍🏽ok", {{"👍🏽", true}, {"ok", false}}},
      {"newline stays in text", "あ\nい🐟", {{"あ\nい", false}, {"🐟", true}}},
      {"broken utf-8 becomes a replacement",
       "a\xFF"
       "b",
       {{"a\xEF\xBF\xBD"
         "b",
         false}}},
      {"truncated sequence", "a\xE3\x81", {{"a\xEF\xBF\xBD\xEF\xBF\xBD", false}}},
      {"empty", "", {}},
  };
  for (const RunCase& c : cases) {
    EXPECT_EQ(SplitEmojiRuns(c.text), c.runs) << c.name;
  }
}

TEST(EmojiRuns, SequencesAreOneCluster) {
  // Four regional indicators pair up into two flags. The bytes E3 82 99 are the combining voiced
  // mark U+3099, so か followed by it counts as one, just like the single character が.
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"🇯🇵🇫🇷", 2},
      {"👨‍👩‍👧", 1},
      {"🏴󠁧󠁢󠁥󠁮󠁧󠁿", 1},
      {"#️⃣", 1},
      {"が", 1},
      {"か\xE3\x82\x99", 1},
      {"🐧🐟", 2},
  };
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(SplitClusters(text).size(), count) << text;
  }
}

// Every character one unit wide, so widths read as character counts.
float OneEach(std::string_view, bool) {
  // The cluster is ignored, so a whole family joined by zwj is as wide as one kana.
  return 1.0f;
}

// A width of 0 turns wrapping off, yet newlines still split, and empty text still gives one empty
// line.
struct WrapCase {
  const char* name;
  std::string text;
  float width;
  std::vector<std::string> lines;
};

TEST(WrapLines, KeepsJapaneseLineBreakRules) {
  // In "あいう。えお" at width 3, あいう fills the line, but 。 may not begin the next one, so う moves down
  // with it. The line then ends after 。 although one more kana would fit. "Stage1を" is exactly 7
  // wide, and a line may be filled to the full width.
  const std::vector<WrapCase> cases = {
      {"plain japanese", "あいうえお", 3, {"あいう", "えお"}},
      {"fits", "あいう", 3, {"あいう"}},
      {"full stop pulls the last kana down, then ends the line", "あいう。えお", 3, {"あい", "う。", "えお"}},
      {"comma", "あいう、え", 3, {"あい", "う、え"}},
      {"small tsu", "あいっう", 2, {"あ", "いっ", "う"}},
      {"small katakana", "アイャ", 2, {"ア", "イャ"}},
      {"long vowel mark", "アラーム", 2, {"ア", "ラー", "ム"}},
      {"closing bracket", "あい」う", 2, {"あ", "い」", "う"}},
      {"exclamation", "すごい！", 3, {"すご", "い！"}},
      {"opening bracket never ends a line", "あい「う」", 3, {"あい", "「う」"}},
      {"latin words stay whole", "hello big world", 11, {"hello big", "world"}},
      {"spaces at a break are dropped", "ab   cd", 3, {"ab", "cd"}},
      {"a word too long is cut", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"japanese after a latin word", "Stage1をクリア", 7, {"Stage1を", "クリア"}},
      {"emoji break like kana", "🐧🐟🥔", 2, {"🐧🐟", "🥔"}},
      {"a zwj sequence is never split", "🐧👨‍👩‍👧🐟", 2, {"🐧👨‍👩‍👧", "🐟"}},
      {"flags pair up", "🇯🇵🇫🇷", 1, {"🇯🇵", "🇫🇷"}},
      {"newlines", "あ\nい\n", 0, {"あ", "い", ""}},
      {"no width means no wrapping", "あいうえお", 0, {"あいうえお"}},
      {"nothing to wrap", "", 5, {""}},
      {"unspaced: after an exclamation, not inside the kana of a word", "はいどうも！ゼンモです！", 8,
       {"はいどうも！", "ゼンモです！"}},
      {"unspaced: after a comma rather than inside a word", "やったー！みんな、ありがとう！", 8,
       {"やったー！", "みんな、", "ありがとう！"}},
      {"unspaced: a kanji begins a word", "ねこが犬を", 4, {"ねこが", "犬を"}},
      {"unspaced: a particle stays with the word before it", "Stage1をクリア", 7, {"Stage1を", "クリア"}},
      {"spaced phrases break at their spaces",
       "こたえが わかったら タップすると",
       6,
       {"こたえが", "わかったら", "タップすると"}},
      {"a phrase wider than the line is cut by the kana rules",
       "あいうえお かき",
       3,
       {"あいう", "えお", "かき"}},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(WrapLines(c.text, c.width, OneEach), c.lines) << c.name;
  }
}

TEST(WrapLines, UsesTheMeasuredWidths) {
  // Half-width letters, full-width kana, wide emoji.
  const auto measure = [](std::string_view cluster, bool emoji) {
    if (emoji) return 2.5f;
    // The cast matters where char is signed: the first byte of a kana would be negative and pass
    // as a half-width letter.
    return static_cast<unsigned char>(cluster[0]) < 0x80 ? 0.5f : 1.0f;
  };
  // Four letters at 0.5 and two kana at 1 make exactly 4, so the emoji moves down. Two emoji make
  // 5, so they part.
  EXPECT_EQ(WrapLines("abcdあい🐧", 4, measure), (std::vector<std::string>{"abcdあい", "🐧"}));
  EXPECT_EQ(WrapLines("🐧🐧", 4, measure), (std::vector<std::string>{"🐧", "🐧"}));
}

// A font whose letters are half the pixel size wide and whose lines are 1.5 sizes apart.
FontMetrics HalfWide(int size) {
  const float px = static_cast<float>(size);
  return {[px](std::string_view, bool) { return px / 2; }, px * 1.5f};
}

TEST(FitText, WrapsFirstShrinksOnlyWhatStillSpillsAndGivesUpAtTheSmallestSize) {
  struct FitCase {
    const char* name;
    const char* text;
    float width, height;
    int size;  // the size it is drawn at
    // 0 leaves the number of lines unchecked.
    std::size_t lines;
    bool fits;
  };
  // Nine letters at size 18 are 81 wide, too much for 80, but 76.5 at 17, hence 17. Five kana at
  // 16 are exactly 40. Fifteen kana would be cut even at 12, where six fit on a line, so shrinking
  // gains nothing and size 20 stays: four lines, 120 high.
  const FitCase cases[] = {
      {"fits as it is", "ab cd", 100, 30, 20, 1, true},
      {"wrapping is enough", "abcd efgh", 40, 60, 20, 2, true},
      {"one line may stand taller than its box", "abcd", 40, 10, 20, 1, true},
      {"two lines too tall for the box: smaller until one line holds both", "abcd efgh", 80, 40, 17, 1, true},
      {"a word wider than the box: smaller", "abcdefgh", 70, 30, 17, 1, true},
      {"still too wide at the smallest size", "abcdefghijklmnop", 40, 30, 12, 0, false},
      {"a little smaller rather than half a word on each line", "あいうえお", 40, 100, 16, 1, true},
      {"the largest that fits when even the smallest cuts", "あいうえおかきくけこさしすせそ", 40, 200, 20, 4, true},
  };
  for (const FitCase& c : cases) {
    const FittedText fitted = FitText(c.text, 20, c.width, c.height, HalfWide);
    EXPECT_EQ(fitted.pixelSize, c.size) << c.name;
    EXPECT_EQ(fitted.fits, c.fits) << c.name;
    if (c.lines) {
      EXPECT_EQ(fitted.lines.size(), c.lines) << c.name;
    }
  }
}

}  // namespace
}  // namespace sdlfront
