/*
 * Checks the transcript's text format, the search over its stored events and the number helpers.
 * Events are written to a string stream, so the exact output can be compared, while searches see
 * the events without their times.
 */
#include "app/transcript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/numbers.h"

namespace app {
namespace {

TEST(Transcript, LinesCarryTimeWithThreeDecimals) {
  std::ostringstream out;
  Transcript t(out);
  t.Write(0, "scene", "TitleScene");
  // 31 frames at 60 a second are 0.51666 seconds, written as 0.517.
  t.Write(1.0 / 60.0 * 31, "sound", "GameManager GETSE 0.300");
  // A time that rounds to zero loses its minus sign, and the newline is escaped so that one event
  // stays on one line.
  t.Write(-0.0001, "log", "two\nlines");
  t.Write(2, "log", "\x1b[2Jcleared\ttab\x7f ペンギン");  // a terminal never sees raw control bytes
  t.Write(12.3456, "end", "");
  EXPECT_EQ(out.str(),
            "0.000 scene TitleScene\n"
            "0.517 sound GameManager GETSE 0.300\n"
            "0.000 log two\\nlines\n"
            "2.000 log \\x1b[2Jcleared\\x09tab\\x7f ペンギン\n"
            "12.346 end\n");
  EXPECT_EQ(t.Events()[4], "end");

  t.Close();
  t.Write(13, "ad", "destroy interstitial");
  EXPECT_EQ(t.Size(), 5u);
  // "12.346 end\n" is 11 characters long, so the output still ends with the last event written
  // before Close.
  EXPECT_EQ(out.str().substr(out.str().size() - 11), "12.346 end\n");
}

TEST(Transcript, FindsEventsByPrefixFromAPosition) {
  std::ostringstream out;
  Transcript t(out);
  t.Write(0, "scene", "TitleScene");
  t.Write(0, "log", "hello world");
  t.Write(1, "scene", "StageSelect");
  EXPECT_EQ(t.FindPrefix("scene", 0), 0u);
  EXPECT_EQ(t.FindPrefix("scene", 1), 2u);
  // Not found is reported as Size(), here 3, and the start position itself is included in the
  // search.
  EXPECT_EQ(t.FindPrefix("scene Title", 1), t.Size());
  EXPECT_TRUE(t.HasEvent("log hello world"));
  EXPECT_FALSE(t.HasEvent("log hello"));
}

TEST(Numbers, StrictParsingAndStableFormatting) {
  EXPECT_EQ(ParseNumber("2.5"), 2.5);
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  EXPECT_EQ(ParseNumber("-3"), -3.0);
  // strtod would accept several of these, such as 1e3, 0x10, inf and a leading space.
  for (const char* bad : {"", "-", ".", "1e3", "0x10", "inf", "nan", "1.2.3", "1,5", " 1"}) {
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  }
  EXPECT_EQ(ParseInt("+7"), 7);
  EXPECT_FALSE(ParseInt("7.0"));
  EXPECT_FALSE(ParseInt("99999999999999999999"));
  EXPECT_EQ(Fixed3(-0.0004), "0.000");
  EXPECT_EQ(Fixed3(-240), "-240.000");
  EXPECT_EQ(Fixed3(0.0005), "0.001");
}

}  // namespace
}  // namespace app
