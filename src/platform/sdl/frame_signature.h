#pragma once
// A digest of what one draw shows (FNV-1a over its numbers and words): the frame drawer redraws a draw
// whose digest moved since the frame on screen, and leaves the others' pixels as they are.

#include <cstddef>
#include <cstdint>
#include <string_view>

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

}  // namespace sdlfront
