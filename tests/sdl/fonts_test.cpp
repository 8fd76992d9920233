/*
 * Checks which font file gets chosen, what drawing does when that file is missing, and how
 * Japanese text wraps with a real one. FindFonts() picks the path, Fonts loads it, and Painter or
 * WrapLines works with the result. The tests that load fonts start an offscreen SdlSession first,
 * and it outlives the objects built after it.
 */
#include "platform/sdl/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/text_layout.h"

namespace sdlfront {
namespace {

// The variable outlasts a test within the process, so it is cleared before the first check and
// again at the end. The last check runs while it is still set, which proves that the argument
// outranks it.
TEST(Fonts, TheSettingWinsThenTheEnvironmentThenDebian) {
  unsetenv("POMRIT_TEXT_FONT");
  EXPECT_EQ(FindFonts().text, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  setenv("POMRIT_TEXT_FONT", "/env/text.ttc", 1);
  EXPECT_EQ(FindFonts().text, "/env/text.ttc");
  EXPECT_EQ(FindFonts("/set/text.ttc").text, "/set/text.ttc");
  unsetenv("POMRIT_TEXT_FONT");
}

TEST(Fonts, AMissingFontIsNamedOnceAndItsTextLeftOut) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  std::vector<std::string> logs;
  const auto log = [&](const std::string& line) { logs.push_back(line); };
  Fonts fonts({"/nowhere/NotoSansCJK-Regular.ttc"}, log);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("/nowhere/NotoSansCJK-Regular.ttc"), std::string::npos) << logs[0];
  EXPECT_EQ(fonts.Text(32), nullptr);

  OffscreenFrame frame(720, 1280);
  Painter painter(frame.renderer(), fonts, POMRIT_CONTENT_DIR, log);
  painter.BeginFrame(FitCanvas(720, 1280));
  painter.Text({{0, 0}}, "ペンギン🐧", 48, 600, 100, {0, 0, 0, 1});  // the emoji still shows
  // The painter shares this log, so a count still at one means drawing the kana reported nothing
  // more.
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(painter.CachedTextures(), 1u);
}

TEST(Fonts, SpacedJapaneseWrapsBetweenWholePhrasesWithTheRealFont) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  Fonts fonts(FindFonts(), [](const std::string&) {});
  TTF_Font* font = fonts.Text(32);
  ASSERT_NE(font, nullptr);
  const auto measure = [&](std::string_view cluster, bool) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(cluster).c_str(), &w, &h);
    return static_cast<float>(w);
  };
  // Hint and answer texts of the kind the stages show, at the width of a hint line and of a panel.
  const std::string texts[] = {"きんこを あけて さかなを とりだそう",
                               "こたえが わかったら タップすると あかい ボタンを おさないで ね",
                               "たなの かぎを とって、きんこに ドラッグ。ひらいたら なかの さかなを タップ!"};
  for (const std::string& text : texts) {
    // Phrases end at a space, or after 、 or 。.
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == ' ') starts.push_back(at + 1);
      for (const std::string mark : {"、", "。"}) {
        // Starts are byte offsets into UTF-8: in the third text the 、 sits at byte 29 and takes
        // three bytes, so 32 is a start. A mark followed by a space is left to the space check.
        if (text.compare(at, mark.size(), mark) == 0 && text[at + mark.size()] != ' ')
          starts.push_back(at + mark.size());
      }
    }
    for (const float width : {200.0f, 300.0f, 520.0f}) {
      std::size_t at = 0;
      for (const std::string& line : WrapLines(text, width, measure)) {
        EXPECT_LE(measure(line, false), width) << line;
        // Every line starts where a phrase does and is the text from there on.
        while (at < text.size() && text[at] == ' ') ++at;
        EXPECT_TRUE(std::find(starts.begin(), starts.end(), at) != starts.end())
            << text << " at " << width << ": " << line;
        EXPECT_EQ(text.compare(at, line.size(), line), 0) << line;
        at += line.size();
      }
      // No text may be missing after the last line either.
      EXPECT_EQ(at, text.size());
    }
  }
}

}  // namespace
}  // namespace sdlfront
