// Pictures are read from content/ only, and never by waiting on something that is not a file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"
#include "store/store_fixture.h"

namespace sdlfront {
namespace {

TEST(PictureFiles, AFifoOrAPathOutOfContentIsLoggedAndNeverWaitedOn) {
  store_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "art");
  ASSERT_EQ(::mkfifo((dir.path() / "art" / "pipe.svg").c_str(), 0644), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(20);  // a guard only: a draw that hangs dies of SIGALRM instead of stalling the suite
    SdlSession session(SDL_INIT_VIDEO, "offscreen");
    OffscreenFrame frame(720, 1280);
    if (!session.ok() || !frame.ok()) ::_exit(2);
    Fonts fonts(FindFonts(), [](const std::string&) {});
    std::vector<std::string> log;
    Painter painter(frame.renderer(), fonts, dir.path(), [&](const std::string& m) { log.push_back(m); });
    painter.BeginFrame(FitCanvas(720, 1280));
    for (const char* sprite : {"svg:art/pipe.svg", "svg:/etc/passwd", "svg:../../etc/passwd"})
      painter.Sprite({{0, 0}}, sprite, 100, 100, 0, {1, 1, 1, 1});
    const bool told = log.size() == 3 && log[0].find("could not be loaded") != std::string::npos &&
                      log[1].find("is refused: an absolute path") != std::string::npos &&
                      log[2].find("is refused: '..'") != std::string::npos;
    ::_exit(told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "drawing hung on the FIFO (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "each picture is logged once as not loaded or refused";
}

}  // namespace
}  // namespace sdlfront
