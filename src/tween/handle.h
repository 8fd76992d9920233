#pragma once

#include <cstdint>

namespace tween {

// Names one tween, timeline or delayed call in a runner. A slot is reused only with a new generation,
// so a handle kept after its animation ended can never reach the animation that took its place.
struct Handle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;

  bool Empty() const { return slot == UINT32_MAX; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace tween
