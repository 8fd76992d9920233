/*
 * Decodes an image file through SDL_image into tightly packed RGBA bytes, reporting failure as
 * nullopt plus an optional message.
 */
#include "platform/sdl/image_file.h"

#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace sdlfront {

std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string* error) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    if (error) *error = file.string() + ": " + IMG_GetError();
    return std::nullopt;
  }
  // RGBA32 means red, green, blue, alpha in memory order on any byte order.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // Rows are copied singly because the surface's pitch may exceed the pixel bytes: at width 3 the
  // output advances 12 bytes, the source by its pitch.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * image.width * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  return image;
}

}  // namespace sdlfront
