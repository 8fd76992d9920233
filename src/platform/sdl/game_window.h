#pragma once
// The desktop window: portrait canvas letterboxed in a resizable window, fullscreen on F11 or
// Alt+Enter, sharp on HiDPI screens, paced by vsync or else held to 60 frames a second. Raw SDL
// events come out as the few things the game cares about.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

struct InputEvent {
  // TexturesLost: the renderer dropped or reset what its textures held (a device reset, as a resize
  // can bring on some drivers); every cached picture must be made again.
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Pause, Resume, Quit, TexturesLost };
  Kind kind;
  Point canvas;  // pointer events only
};

class GameWindow {
 public:
  // width, height: window size in screen points; 0 fits a portrait window to the screen.
  GameWindow(const std::string& title, int width = 0, int height = 0);

  // The size in points a window asked for as width x height opens at (0: fit to the screen).
  static void PlannedSize(int& width, int& height);

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_.get(); }
  bool vsync() const { return vsync_; }
  bool paused() const { return paused_; }

  // Reads every waiting SDL event; the returned list is reused by the next call.
  const std::vector<InputEvent>& Poll();
  // Blocks until an event arrives or the time is up (the game idles while it is in the background).
  void WaitForEvent(int milliseconds);
  // The canvas for the renderer's current output size (pixels, not window points).
  Viewport CurrentViewport() const;
  // Shows the frame and, without vsync, sleeps off the rest of the 60th of a second.
  void Present();
  void SetTitle(const std::string& title);
  // In place of a frame that would look like the one on screen: waits until the next frame is due,
  // sleeping, never spinning.
  void WaitForNextFrame();
  // Whether the window's contents were lost (exposed, resized) since the last call: then the frame is
  // drawn even if it is the same.
  bool TakeExposed();
  void ToggleFullscreen();
  // Makes the renderer again on the same window, for a drawing context that was lost and given back.
  // Every texture of the old one must be gone first. False (with error()) when none can be made.
  bool RenewRenderer();

 private:
  void Translate(const SDL_Event& event);
  void Pointer(InputEvent::Kind kind, float windowX, float windowY);  // window points
  void Focus(bool minimised, bool focused);

  WindowPtr window_;
  RendererPtr renderer_;
  std::string error_;
  bool vsync_ = false;
  bool capFrames_ = true;
  std::uint64_t lastPresent_ = 0;  // performance counter
  std::uint64_t lastFrame_ = 0;    // presented or waited for
  bool exposed_ = true;
  int fastFrames_ = 0;
  bool minimised_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::vector<InputEvent> events_;
};

}  // namespace sdlfront
