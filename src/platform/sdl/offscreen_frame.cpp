#include "platform/sdl/offscreen_frame.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace sdlfront {
namespace {

// The picture as PNG bytes, in memory.
bool EncodePng(SDL_Surface& surface, std::string& png) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->size = [](SDL_RWops* ops) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ops->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  return IMG_SavePNG_RW(&surface, rw, 1) == 0;
}

}  // namespace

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
  std::string png;
  if (!opaque || !EncodePng(*opaque, png)) {
    if (error) *error = file.string() + ": " + IMG_GetError();
    return false;
  }
  // Written and closed with every step checked: a full disk is an error, never a cut-short picture.
  errno = 0;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  bool written =
      out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  const int writeError = errno;
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (written) return true;
  const int reason = writeError != 0 ? writeError : (errno != 0 ? errno : EIO);
  if (error) *error = file.string() + ": " + std::strerror(reason);
  // What did get written is no picture; a device (/dev/full) is left as it is.
  if (out != nullptr && std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return false;
}

}  // namespace sdlfront
