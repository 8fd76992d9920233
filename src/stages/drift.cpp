/*
 * Moves an object by interpolating toward a point one second's travel away, so a quarter-second
 * frame covers a quarter of the distance.
 */
#include "stages/drift.h"

#include <algorithm>

#include "engine/game_object.h"

namespace pomrit {

void DriftAgainstRight(engine::GameObject& object, float deltaTime, float speed, engine::Vec3& target) {
  const engine::Vec3 from = object.position();
  target = from - object.right() * speed;
  const float t = std::min(deltaTime, 1.0f);
  object.SetPosition(from + (target - from) * t);
}

}  // namespace pomrit
