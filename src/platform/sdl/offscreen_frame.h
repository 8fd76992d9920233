#pragma once
// A canvas-sized picture drawn by SDL's software renderer: no display, no GPU, and the same pixels
// for the same drawing on every run.

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

class OffscreenFrame {
 public:
  OffscreenFrame(int width, int height);

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // The pixels the renderer draws on.
  SDL_Surface* surface() const { return surface_.get(); }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

  bool SavePng(const std::filesystem::path& file, std::string* error) const;

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::string error_;
};

}  // namespace sdlfront
