#include "platform/sdl/fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

TEST(Fonts, TheSettingWinsThenTheEnvironmentThenDebian) {
  unsetenv("POMRIT_TEXT_FONT");
  unsetenv("POMRIT_EMOJI_FONT");
  EXPECT_EQ(FindFonts().text, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  EXPECT_EQ(FindFonts().emoji, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
  setenv("POMRIT_TEXT_FONT", "/env/text.ttc", 1);
  setenv("POMRIT_EMOJI_FONT", "/env/emoji.ttf", 1);
  EXPECT_EQ(FindFonts().text, "/env/text.ttc");
  EXPECT_EQ(FindFonts("/set/text.ttc", "").text, "/set/text.ttc");
  EXPECT_EQ(FindFonts("/set/text.ttc", "").emoji, "/env/emoji.ttf");
  unsetenv("POMRIT_TEXT_FONT");
  unsetenv("POMRIT_EMOJI_FONT");
}

TEST(Fonts, AMissingFontIsNamedOnceAndItsTextLeftOut) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  std::vector<std::string> logs;
  const auto log = [&](const std::string& line) { logs.push_back(line); };
  Fonts fonts({"/nowhere/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}, log);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("/nowhere/NotoSansCJK-Regular.ttc"), std::string::npos) << logs[0];
  EXPECT_EQ(fonts.Text(32), nullptr);
  ASSERT_NE(fonts.Emoji(), nullptr);

  OffscreenFrame frame(720, 1280);
  Painter painter(frame.renderer(), fonts, ".", log);
  painter.BeginFrame(FitCanvas(720, 1280));
  painter.Text({{0, 0}}, "ペンギン🐧", 48, 600, 100, {0, 0, 0, 1});  // the emoji still shows
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(painter.CachedTextures(), 1u);
}

}  // namespace
}  // namespace sdlfront
