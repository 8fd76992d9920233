#pragma once
// PNG files read into plain pixels, for comparing screenshots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdlfront {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel, rows top to bottom

  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace sdlfront
