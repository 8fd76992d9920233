#pragma once
// Seedable random numbers. The generator and the mapping to ranges are our own, so a seed gives the
// same numbers on every machine and library.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // An int in [min, maxExclusive); min when the range is empty.
  int RangeInt(int min, int maxExclusive);
  // A double in [0, 1].
  double Value();

 private:
  std::uint64_t Next();
  std::uint64_t state_[4] = {};
};

}  // namespace engine
