// Content gone wrong (a picture tens of thousands of units across, a text of sixty thousand characters, a
// size of ten billion) is drawn as far as it can be seen, within the memory of a phone: the renderer never
// makes a picture of the whole of it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

#include "frame_pixels.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

// SDL's allocations are watched, and one far larger than a frame is refused (as a phone would), so
// that a fault shows as a test failure rather than as the machine running out of memory.
constexpr std::size_t kRefusedBytes = std::size_t{256} << 20;

struct Watch {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
  std::size_t total = 0;
};

Watch& Watched() {
  static Watch watch;
  return watch;
}

void Note(std::size_t bytes) {
  Watched().total += bytes;
}

void* WatchedMalloc(std::size_t size) {
  Note(size);
  return size > kRefusedBytes ? nullptr : Watched().malloc(size);
}
void* WatchedCalloc(std::size_t count, std::size_t size) {
  const std::size_t bytes = size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
  Note(bytes);
  return bytes > kRefusedBytes ? nullptr : Watched().calloc(count, size);
}
void* WatchedRealloc(void* old, std::size_t size) {
  Note(size);
  return size > kRefusedBytes ? nullptr : Watched().realloc(old, size);
}
void WatchedFree(void* p) {
  Watched().free(p);
}

class OversizedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Watch& w = Watched();
    // The watch hands every call on to SDL's own functions, so memory from before it is freed alike.
    SDL_GetMemoryFunctions(&w.malloc, &w.calloc, &w.realloc, &w.free);
    SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, WatchedFree);
  }
  static void TearDownTestSuite() {
    const Watch& w = Watched();
    SDL_SetMemoryFunctions(w.malloc, w.calloc, w.realloc, w.free);
  }
};

TEST_F(OversizedContent, IsDrawnAsFarAsItIsSeenWithinAPhonesMemory) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  OffscreenFrame frame(360, 640);
  ASSERT_TRUE(frame.ok()) << frame.error();
  Fonts fonts{FindFonts(), [](const std::string&) {}};
  const std::string content = std::string(POMRIT_TEST_DATA_DIR) + "/content";
  Painter painter(frame.renderer(), fonts, content, [](const std::string&) {});
  painter.DrawOnto(frame.surface());  // as the window draws
  const std::string longText(60000, 'W');

  struct Case {
    const char* name;
    std::function<void(Painter&)> draw;
    bool coversTheCentre;  // the centre pixel shows the content's blue, not the white behind
  };
  const Case cases[] = {
      {"a picture 46,000 units square",
       [](Painter& p) {
         p.Sprite({{0, 0}}, "svg:art/block.svg", 46000, 46000, 0, {1, 1, 1, 1});
       },
       true},
      {"the same picture turned",
       [](Painter& p) {
         p.Sprite({{0, 0}, 1, 1, 30}, "svg:art/block.svg", 46000, 46000, 0, {1, 1, 1, 1});
       },
       true},
      {"a picture scaled up a hundred million times, turned and mirrored",
       [](Painter& p) {
         p.Sprite({{300, -200}, -1e8f, 1e8f, 15}, "svg:art/block.svg", 100, 100, 0, {1, 1, 1, 1});
       },
       true},
      {"a rectangle ten billion units wide",
       [](Painter& p) {
         p.Sprite({{0, 0}}, "rect", 1e10f, 1e10f, 0, {0.2f, 0.4f, 0.8f, 0.5f});
       },
       true},
      {"a round shape ten billion units wide, turned",
       [](Painter& p) {
         p.Sprite({{0, 0}, 1, 1, 10}, "round", 1e10f, 1e10f, 40, {0.2f, 0.4f, 0.8f, 1});
       },
       true},
      {"a text of 60,000 characters in a small box",
       [&longText](Painter& p) {
         p.Text({{0, 0}}, longText, 30, 600, 200, {0.2f, 0.4f, 0.8f, 1});
       },
       false},
      {"a text of 60,000 characters on one line",
       [&longText](Painter& p) {
         p.Text({{0, 0}}, longText, 30, 0, 0, {0.2f, 0.4f, 0.8f, 1});
       },
       false},
      {"a text a million units high",
       [](Painter& p) {
         p.Text({{0, 0}}, "W", 1e6f, 600, 200, {0.2f, 0.4f, 0.8f, 1});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    painter.BeginFrame(FitCanvas(360, 640));
    painter.Sprite({{0, 0}}, "rect", 720, 1280, 0, {1, 1, 1, 1});
    Watched().total = 0;
    c.draw(painter);
    EXPECT_LT(Watched().total, std::size_t{32} << 20) << "bytes asked of SDL for the one draw";
    const FramePixels pixels(frame);
    if (c.coversTheCentre) {
      EXPECT_LT(pixels.At(180, 320, 0), 160) << "red at the centre";
      EXPECT_GT(pixels.At(180, 320, 2), 160) << "blue at the centre";
    }
  }
}

}  // namespace
}  // namespace sdlfront
