/*
 * Drives DesktopServices through the opener it is given and through SDL's own clipboard. The first
 * case records which addresses get as far as the opener; the second reads back what Share leaves
 * behind.
 */
#include "platform/sdl/desktop_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

TEST(DesktopServices, OnlyHttpsAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  DesktopServices services([&](const std::string& url) { opened.push_back(url); });
  // The address with a leading space is dropped too, so the scheme has to begin at the very first
  // character.
  for (const char* url : {"https://example.com/pomrit", "http://example.com", "file:///etc/passwd",
                          "javascript:alert(1)", " https://example.com", ""}) {
    services.OpenUrl(url);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/pomrit"});
}

TEST(DesktopServices, ShareCopiesTextAndLinkAndShowsANoticeForAWhile) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  DesktopServices services([](const std::string&) {});
  EXPECT_EQ(services.Notice(SDL_GetTicks64()), "");
  services.Share("アプリ『ポムリット -脱出ゲーム-』", "https://example.com/pomrit");
  EXPECT_EQ(DesktopServices::Clipboard(), "アプリ『ポムリット -脱出ゲーム-』 https://example.com/pomrit");
  const std::uint64_t now = SDL_GetTicks64();
  EXPECT_NE(services.Notice(now), "");
  // Notice is told the time, so its end is checked without sleeping; now was read after Share, so
  // the notice cannot have started later.
  EXPECT_EQ(services.Notice(now + DesktopServices::kNoticeMs + 1), "");
  EXPECT_TRUE(services.IsOnline());
}

}  // namespace
}  // namespace sdlfront
