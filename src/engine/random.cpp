/*
 * Expands one seed into four state words and draws every number from them through Next. Range goes
 * through Value and RangeInt takes the draw directly, so results depend on the seed and the order
 * of calls.
 */
#include "engine/random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each call, so the four words differ. They can't all be
  // zero, a state the generator would never leave.
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

double Random::Value() {
  // 53 random bits over 2^53 - 1, so both 0 and 1 can come out.
  constexpr double kMax = static_cast<double>((1ull << 53) - 1);
  return static_cast<double>(Next() >> 11) / kMax;
}

float Random::Range(float min, float max) {
  const float v = static_cast<float>(min + (static_cast<double>(max) - min) * Value());
  // Rounding to float must not step outside the range.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::RangeInt(int min, int maxExclusive) {
  // An empty range returns before drawing and leaves the sequence where it was.
  if (maxExclusive <= min) return min;
  // Widened first, as the span can exceed an int. For 3 to 7 the span is 4, and a draw of 10 gives
  // 3 + 2 = 5.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

}  // namespace engine
