// Turns a parsed recipe into 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/synth/recipe.h"

namespace engine {

// Loud clips are turned down as a whole so that their peak stays at this level (about -1 dBFS).
constexpr double kPeakLimit = 0.89;

// The loudness (see loudness.h) a clip of the role is rendered at.
double RoleLoudness(Role role);

// A clip with a role is brought to its role's loudness, limiting any peak that would pass kPeakLimit;
// one without keeps its recipe's level and is turned down as a whole if its peak would pass it.
// Exactly SampleCount(recipe.duration) samples at SoundBank::kSampleRate. The same recipe always gives
// the same samples.
std::vector<int16_t> RenderRecipe(const Recipe& recipe);

}  // namespace engine
