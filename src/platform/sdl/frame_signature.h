#pragma once
// A digest of everything a frame would draw: the viewport, and for every object DrawScene paints, its
// placement, size, sprite, corner radius, colour and text. Two frames with the same digest look the
// same, so the window shows the last one again instead of drawing it (an idle title costs next to
// nothing). Pictures are keyed by what they show, so their being rasterised later changes nothing.

#include <cstdint>
#include <string_view>

#include "platform/sdl/canvas.h"

namespace engine {
class Engine;
}

namespace sdlfront {

class FrameSignature {
 public:
  void Add(const void* bytes, std::size_t size);
  void Add(float v) { Add(&v, sizeof v); }
  void Add(std::string_view s);
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
};

// The scene's part of the digest, in drawing order.
void SignScene(const engine::Engine& engine, const Viewport& viewport, FrameSignature& signature);

}  // namespace sdlfront
