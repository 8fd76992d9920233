#include "stages/drift.h"

#include <algorithm>

#include "engine/game_object.h"

namespace pomrit {

void DriftStep(engine::GameObject& object, float deltaTime, float wrapAtOrBelow, float restartX,
               engine::Vec3& target) {
  const engine::Vec3 local = object.localPosition();
  if (local.x > wrapAtOrBelow) {
    const engine::Vec3 from = object.position();
    target = from - object.right() * kLayoutUnitsPerWorldUnit;
    const float t = std::min(deltaTime, 1.0f);
    object.SetPosition(from + (target - from) * t);
  } else {
    object.SetLocalPosition({restartX, local.y, 0});
  }
}

}  // namespace pomrit
