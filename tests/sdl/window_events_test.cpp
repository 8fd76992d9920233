// What SDL events become, on the offscreen video driver: touch and mouse each arrive once, fingers map
// to the canvas, keys and focus changes turn into the few events the game knows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_session.h"

namespace sdlfront {
namespace {

using Kind = InputEvent::Kind;

// SDL gives finger positions as fractions of the window, with y down. On the 720 x 1280 canvas,
// (0.75, 0.25) becomes x = 540 - 360 = 180 and y = 640 - 320 = 320.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Positions are window points, unlike a finger's fractions: (90, 160) is (180, 320) in canvas
// units from the top left, so (-180, 320) from the centre. The value of which tells a real mouse
// from SDL's copy of a touch.
SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The button state is left at zero, so a drag can be known only from the button press that came
// before.
SDL_Event Motion(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// Only the type and the window event code are filled in; the window id stays 0.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Render(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// All events of a case are queued together, and expected is what a single Poll makes of them.
// Kinds without a position expect the canvas point (0, 0), which is compared as well.
struct Case {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<InputEvent> expected;
};

// A window of 360 x 640 points on the offscreen driver: half a pixel per canvas unit, the canvas's
// origin at (180, 320).
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    // The software renderer on a plain window surface: the GL drivers the offscreen driver would load
    // otherwise keep memory until exit.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    opened_.emplace("events", 360, 640);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    ASSERT_TRUE(opened_->ok()) << opened_->error();
    opened_->Poll();  // whatever the window said when it opened
  }
  GameWindow& Opened() { return *opened_; }

 private:
  SdlSession session_{SDL_INIT_VIDEO | SDL_INIT_EVENTS, "offscreen"};
  std::optional<GameWindow> opened_;
};

TEST_F(WindowEvents, BecomeTheGamesEvents) {
  GameWindow& window = Opened();

  const Case cases[] = {
      {"a tap with one finger",
       {Finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 7, 1, 0.75f, 0.25f),
        Finger(SDL_FINGERUP, 7, 1, 0.75f, 0.25f)},
       {{Kind::PointerDown, {0, 0}}, {Kind::PointerMove, {180, 320}}, {Kind::PointerUp, {180, 320}}}},
      {"SDL's mouse copy of a touch is dropped",
       {Finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 180, 320),
        Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 180, 320), Finger(SDL_FINGERUP, 7, 1, 0.5f, 0.5f)},
       {{Kind::PointerDown, {0, 0}}, {Kind::PointerUp, {0, 0}}}},
      {"SDL's touch copy of a click is dropped",
       {Button(SDL_MOUSEBUTTONDOWN, 0, 90, 160), Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f),
        Motion(0, 100, 160), Button(SDL_MOUSEBUTTONUP, 0, 100, 160),
        Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f)},
       {{Kind::PointerDown, {-180, 320}}, {Kind::PointerMove, {-160, 320}}, {Kind::PointerUp, {-160, 320}}}},
      {"a second finger is ignored until the first lifts",
       {Finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 7, 2, 0.0f, 0.0f),
        Finger(SDL_FINGERMOTION, 7, 2, 0.1f, 0.1f), Finger(SDL_FINGERUP, 7, 2, 0.1f, 0.1f),
        Finger(SDL_FINGERUP, 7, 1, 0.5f, 0.5f)},
       {{Kind::PointerDown, {0, 0}}, {Kind::PointerUp, {0, 0}}}},
      {"moving the mouse without a button is not a drag", {Motion(0, 10, 10)}, {}},
      {"back keys", {Key(SDLK_ESCAPE), Key(SDLK_AC_BACK), Key(SDLK_a)}, {{Kind::Back, {}}, {Kind::Back, {}}}},
      {"focus lost and back",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {{Kind::Pause, {}}, {Kind::Resume, {}}}},
      {"minimised, restored while still unfocused, then focused",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
        Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {{Kind::Pause, {}}, {Kind::Resume, {}}}},
      {"a click brings a window in the background back",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Button(SDL_MOUSEBUTTONDOWN, 0, 180, 320),
        Button(SDL_MOUSEBUTTONUP, 0, 180, 320)},
       {{Kind::Pause, {}}, {Kind::Resume, {}}, {Kind::PointerDown, {0, 0}}, {Kind::PointerUp, {0, 0}}}},
      {"the renderer lost its textures",
       {Render(SDL_RENDER_TARGETS_RESET), Render(SDL_RENDER_DEVICE_RESET)},
       {{Kind::TexturesLost, {}}, {Kind::TexturesLost, {}}}},
  };
  for (const Case& c : cases) {
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    const std::vector<InputEvent>& got = window.Poll();
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.expected[i].kind) << c.name << " #" << i;
      EXPECT_NEAR(got[i].canvas.x, c.expected[i].canvas.x, 0.01) << c.name << " #" << i;
      EXPECT_NEAR(got[i].canvas.y, c.expected[i].canvas.y, 0.01) << c.name << " #" << i;
    }
  }
}

// In the background the game sleeps until an event comes. The wait must leave the events as they came:
// a click that wakes it is a press and then a release, and the window comes back before either.
TEST_F(WindowEvents, WaitingInTheBackgroundKeepsTheirOrder) {
  GameWindow& window = Opened();
  for (SDL_Event e : {Window(SDL_WINDOWEVENT_FOCUS_LOST), Button(SDL_MOUSEBUTTONDOWN, 0, 180, 320),
                      Button(SDL_MOUSEBUTTONUP, 0, 180, 320)})
    SDL_PushEvent(&e);
  window.WaitForEvent(250);
  const std::vector<InputEvent>& got = window.Poll();
  const std::vector<Kind> want = {Kind::Pause, Kind::Resume, Kind::PointerDown, Kind::PointerUp};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].kind, want[i]) << "#" << i;
}

}  // namespace
}  // namespace sdlfront
