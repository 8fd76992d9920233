#pragma once
// Things that drift steadily against their own right direction (stages six and ten).

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace pomrit {

// Layout units in one world unit. Our world unit is the canvas unit, so "one world unit a second" would
// take half an hour to cross a conveyor; 128 is one world unit of a view ten units tall over our 1280.
inline constexpr float kLayoutUnitsPerWorldUnit = 128;

// One frame of drift: the object steps `speed` units a second against its own right direction (a
// turned object drifts along its slant). `target` is the world point it steps toward; a frame longer
// than a second moves it no further than one second's worth.
void DriftAgainstRight(engine::GameObject& object, float deltaTime, float speed, engine::Vec3& target);

}  // namespace pomrit
