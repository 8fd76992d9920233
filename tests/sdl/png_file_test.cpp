// Screenshots and icons are written as PNG and read back to compare them: what is written must read back
// as the same pixels, whatever the surface's layout.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/image_file.h"
#include "platform/sdl/sdl_handles.h"
#include "store/store_fixture.h"

namespace sdlfront {
namespace {

// A colour of its own for every pixel, and an alpha that is neither 0 nor 255 for most of them.
SDL_Color PatternAt(int x, int y) {
  return SDL_Color{static_cast<Uint8>(x * 37 + y), static_cast<Uint8>(y * 53 + 7), static_cast<Uint8>(x * y + 3),
                   static_cast<Uint8>(x * 11 + y * 29 + 1)};
}

TEST(PngFile, WhatIsSavedReadsBackAsTheSamePixels) {
  struct Case {
    const char* name;
    Uint32 format;
    int width, height;
    bool alpha;  // kept in the file; without it every pixel reads back opaque
  };
  // Widths of 5 and 7 leave padding at the end of every 24-bit row.
  const Case cases[] = {
      {"opaque, padded rows", SDL_PIXELFORMAT_RGB24, 5, 3, false},
      {"opaque screen layout", SDL_PIXELFORMAT_RGB888, 7, 4, false},
      {"icon layout with alpha", SDL_PIXELFORMAT_ARGB8888, 7, 5, true},
      {"byte order with alpha", SDL_PIXELFORMAT_RGBA32, 4, 6, true},
  };
  store_test::TempDir dir;
  for (const Case& c : cases) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format));
    ASSERT_TRUE(surface) << c.name << ": " << SDL_GetError();
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const SDL_Color p = PatternAt(x, y);
        const Uint32 value = SDL_MapRGBA(surface->format, p.r, p.g, p.b, p.a);
        Uint8* at = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
        SDL_memcpy(at, &value, surface->format->BytesPerPixel);
      }
    }
    const std::filesystem::path file = dir.path() / "picture.png";
    std::string error;
    ASSERT_TRUE(SavePng(*surface, file, &error)) << c.name << ": " << error;
    const auto read = LoadPng(file, &error);
    ASSERT_TRUE(read) << c.name << ": " << error;
    ASSERT_EQ(read->width, c.width) << c.name;
    ASSERT_EQ(read->height, c.height) << c.name;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const SDL_Color p = PatternAt(x, y);
        const std::uint8_t* got = read->At(x, y);
        const std::string where = std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y);
        ASSERT_EQ(got[0], p.r) << where;
        ASSERT_EQ(got[1], p.g) << where;
        ASSERT_EQ(got[2], p.b) << where;
        ASSERT_EQ(got[3], c.alpha ? p.a : 255) << where;
      }
    }
  }
}

TEST(PngFile, WhatIsNoPngIsAnErrorNamingTheFile) {
  store_test::TempDir dir;
  const std::filesystem::path text = dir.path() / "notes.png";
  {
    std::FILE* out = std::fopen(text.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("not a picture at all", out);
    std::fclose(out);
  }
  for (const std::filesystem::path& file : {text, dir.path() / "missing.png"}) {
    std::string error;
    EXPECT_FALSE(LoadPng(file, &error)) << file;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sdlfront
