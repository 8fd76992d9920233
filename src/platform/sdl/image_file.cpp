#include "platform/sdl/image_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

// libpng's own words for what went wrong, or a plain one when it gave none.
std::string Why(const png_image& image, const char* otherwise) {
  return image.message[0] != '\0' ? std::string(image.message) : std::string(otherwise);
}

// The surface as PNG bytes. RGBA when the surface has alpha and RGB when it has none, eight bits a
// channel, as SDL_image wrote them, so that the pictures decode to the same pixels as before.
bool EncodePng(SDL_Surface& surface, std::string& png, std::string& error) {
  const bool alpha = surface.format->Amask != 0;
  SurfacePtr pixels(SDL_ConvertSurfaceFormat(&surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
  if (!pixels) {
    error = SDL_GetError();
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels->w);
  image.height = static_cast<png_uint_32>(pixels->h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Room for the largest PNG these pixels can make, so that they are compressed once; cut to size after.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  png.resize(size);
  const bool written = png_image_write_to_memory(&image, png.data(), &size, 0, pixels->pixels, pixels->pitch,
                                                 nullptr) != 0;
  if (!written) {
    error = Why(image, "the picture could not be made into a PNG");
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  return true;
}

}  // namespace

std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    if (error) *error = file.string() + ": " + Why(image, "not a PNG file");
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  PixelImage pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) {
    if (error) *error = file.string() + ": " + Why(image, "the PNG could not be read");
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

bool SavePng(SDL_Surface& surface, const std::filesystem::path& file, std::string* error) {
  std::string png, why;
  if (!EncodePng(surface, png, why)) {
    if (error) *error = file.string() + ": " + why;
    return false;
  }
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  const bool opened = out != nullptr;
  bool written = opened && std::fwrite(png.data(), 1, png.size(), out.get()) == png.size() &&
                 std::fflush(out.get()) == 0;
  const int writeError = errno;
  // Closed here rather than by the handle: a close that fails loses what was written.
  if (opened && std::fclose(out.release()) != 0) written = false;
  if (written) return true;
  const int reason = writeError != 0 ? writeError : (errno != 0 ? errno : EIO);
  if (error) *error = file.string() + ": " + std::strerror(reason);
  // What did get written is no picture; a device (/dev/full) is left as it is.
  std::error_code ec;
  if (opened && std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return false;
}

}  // namespace sdlfront
