#include "platform/sdl/game_window.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdlfront {
namespace {

constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

// A portrait window that fits the screen with room for the task bar.
void DefaultWindowSize(int& width, int& height) {
  SDL_Rect usable;
  height = 800;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = std::min(static_cast<int>(kCanvasHeight), usable.h * 9 / 10);
  }
  width = height * 9 / 16;
}

}  // namespace

void GameWindow::PlannedSize(int& width, int& height) {
#ifdef __EMSCRIPTEN__
  // The page: the canvas fills the browser's window, which the player does not resize.
  width = EM_ASM_INT({ return window.innerWidth; });
  height = EM_ASM_INT({ return window.innerHeight; });
  if (width > 0 && height > 0) return;
#endif
  if (width <= 0 || height <= 0) DefaultWindowSize(width, height);
}

GameWindow::GameWindow(const std::string& title, int width, int height) {
  PlannedSize(width, height);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 kWindowFlags));
  if (!window_) {
    error_ = std::string("the window could not open: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), 180, 320);
  if (!RenewRenderer()) return;
  events_.reserve(64);
  lastPresent_ = SDL_GetPerformanceCounter();
  lastFrame_ = lastPresent_;
}

bool GameWindow::RenewRenderer() {
  renderer_.reset();
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, kRendererFlags));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) {
    error_ = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  exposed_ = true;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  capFrames_ = !vsync_;
  return true;
}

Viewport GameWindow::CurrentViewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return FitCanvas(w, h);
}

void GameWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void GameWindow::Present() {
  SDL_RenderPresent(renderer_.get());
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at its own pace
#endif
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t frame = frequency / 60;
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Some drivers claim vsync and return at once: after a run of impossibly quick frames, pace ourselves.
  if (!capFrames_) {
    fastFrames_ = now - lastPresent_ < frequency / 250 ? fastFrames_ + 1 : 0;
    if (fastFrames_ > 30) capFrames_ = true;
  }
  if (capFrames_ && now - lastPresent_ < frame) {
    const std::uint64_t waitMs = (frame - (now - lastPresent_)) * 1000 / frequency;
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    while (SDL_GetPerformanceCounter() - lastPresent_ < frame) {
    }
    now = SDL_GetPerformanceCounter();
  }
  lastPresent_ = now;
  lastFrame_ = now;
}

void GameWindow::WaitForNextFrame() {
#ifdef __EMSCRIPTEN__
  return;  // the browser calls the next frame when it is due
#endif
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t frame = frequency / 60;
  const std::uint64_t since = SDL_GetPerformanceCounter() - lastFrame_;
  if (since < frame) SDL_Delay(static_cast<Uint32>((frame - since) * 1000 / frequency));
  lastFrame_ = SDL_GetPerformanceCounter();
}

bool GameWindow::TakeExposed() {
  const bool exposed = exposed_;
  exposed_ = false;
  return exposed;
}

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

const std::vector<InputEvent>& GameWindow::Poll() {
  events_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event);
  return events_;
}

void GameWindow::WaitForEvent(int milliseconds) {
#ifdef __EMSCRIPTEN__
  (void)milliseconds;
  return;  // the page is not called while hidden; a wait here would hold the browser up
#endif
  // Waits without taking the event: one taken and pushed back would go behind those that came after
  // it (a click's press behind its release, and the click lost). Poll() reads them all, in order.
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

void GameWindow::Pointer(InputEvent::Kind kind, float windowX, float windowY) {
  // Mouse positions come in window points; on HiDPI screens the renderer has more pixels than that.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
  const Point pixel{windowX * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
                    windowY * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
  events_.push_back({kind, PixelToCanvas(FitCanvas(pw, ph), pixel)});
}

void GameWindow::Focus(bool minimised, bool focused) {
  minimised_ = minimised;
  focused_ = focused;
  const bool pause = minimised_ || !focused_;
  if (pause != paused_) {
    paused_ = pause;
    events_.push_back({pause ? InputEvent::Kind::Pause : InputEvent::Kind::Resume, {}});
  }
}

void GameWindow::Translate(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_QUIT:
      events_.push_back({Kind::Quit, {}});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Focus(true, focused_);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Focus(false, true);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Focus(true, focused_);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          Focus(false, focused_);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focus(minimised_, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focus(minimised_, true);
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      events_.push_back({Kind::TexturesLost, {}});
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        events_.push_back({Kind::Back, {}});
      } else if (event.key.keysym.sym == SDLK_F11 ||
                 (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
      }
      break;
    // SDL makes mouse events out of touches (and the other way round) unless told not to; the ones it
    // makes carry these ids and are dropped so that every press arrives once.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Focus(false, true);  // a click in the window means the player is back, whatever the window manager says
      mouseDown_ = true;
      Pointer(Kind::PointerDown, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Pointer(Kind::PointerMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      Pointer(Kind::PointerUp, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID || mouseDown_) break;
      // One finger drives the pointer; the others are ignored until it lifts.
      if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = f.fingerId;
      } else if (!fingerDown_ || f.fingerId != finger_) {
        break;
      }
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_.get(), &ww, &wh);
      const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                        : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                     : Kind::PointerMove;
      if (kind == Kind::PointerUp) fingerDown_ = false;
      if (kind == Kind::PointerDown) Focus(false, true);
      Pointer(kind, f.x * static_cast<float>(ww), f.y * static_cast<float>(wh));
      break;
    }
    default:
      break;
  }
}

}  // namespace sdlfront
