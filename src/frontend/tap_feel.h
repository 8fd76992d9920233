#pragma once
// The answer every tappable thing gives at once: a short squash (to 0.92 and back in 0.1 s). A button
// that refuses presses does not move.
#include "engine/component.h"
#include "engine/math.h"
#include "tween/handle.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class TapFeel : public engine::Component {
 public:
  float squash = 0.92f;
  float seconds = 0.1f;

  void OnPointerDown(const engine::PointerEventData& event) override;

 private:
  engine::Vec3 rest_{1, 1, 1};
  tween::Handle running_;
};

void RegisterTapFeel(engine::ComponentRegistry& registry);

}  // namespace pomrit
