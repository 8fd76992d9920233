#pragma once
// PNG files, through libpng: read into plain pixels (for comparing screenshots), written from a surface
// (screenshots, icons).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace sdlfront {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel, rows top to bottom

  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);

// Writes the surface as a PNG file, with its alpha if its format has one and opaque if not. Every step
// is checked: a full disk is an error, never a cut-short picture, and a half-written file is removed.
bool SavePng(SDL_Surface& surface, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace sdlfront
