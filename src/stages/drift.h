#pragma once
// Things that drift steadily to the left and come back in at the right (stages six and ten).

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace pomrit {

// Layout units in one world unit. The canvas is ten world units tall (1280 layout units), so "one
// world unit a second" crosses the screen's width in under six seconds.
inline constexpr float kLayoutUnitsPerWorldUnit = 128;

// One frame of drift: while the object's local x is above `wrapAtOrBelow` it steps one world unit a
// second against its own right direction (rotated objects drift along their slant); otherwise it
// jumps to local x `restartX` at the same height, and to depth 0. `target` is the world point it steps
// toward (left as it was on a wrap).
void DriftStep(engine::GameObject& object, float deltaTime, float wrapAtOrBelow, float restartX,
               engine::Vec3& target);

}  // namespace pomrit
