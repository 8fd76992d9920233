/*
 * Folds bytes one at a time into a running hash, so the order of calls matters.
 */
#include "platform/sdl/frame_signature.h"

namespace sdlfront {

void FrameSignature::Add(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // The unsigned product wraps modulo 2^64, which the hash relies on.
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameSignature::Add(std::string_view s) {
  const std::size_t size = s.size();
  Add(&size, sizeof size);  // "ab" + "c" differs from "a" + "bc"
  Add(s.data(), s.size());
}

}  // namespace sdlfront
