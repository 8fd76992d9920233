#pragma once
// A sound by name, with its exact length. Clips come from the sound bank (content/sounds/NAME.json).

#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  double duration = 0;  // seconds
  bool loops = false;   // meant to repeat seamlessly (music)

  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
