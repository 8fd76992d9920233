#include "platform/sdl/offscreen_frame.h"

#include <string>
#include <system_error>

#include "platform/sdl/image_file.h"

namespace sdlfront {

OffscreenFrame::OffscreenFrame(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (!surface_) {
    error_ = std::string("no memory for a ") + std::to_string(width) + "x" + std::to_string(height) +
             " picture: " + SDL_GetError();
    return;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) error_ = std::string("the software renderer could not start: ") + SDL_GetError();
}

bool OffscreenFrame::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (!surface_) {
    if (error) *error = error_;
    return false;
  }
  // Folders are never made here: a mistyped path is an error, not a new tree of folders.
  std::error_code ec;
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    if (error) *error = file.string() + ": the folder " + file.parent_path().string() + " does not exist";
    return false;
  }
  // The screen itself has no alpha: save it opaque.
  SurfacePtr opaque(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!opaque) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    return false;
  }
  return sdlfront::SavePng(*opaque, file, error);
}

}  // namespace sdlfront
