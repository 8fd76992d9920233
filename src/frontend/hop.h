#pragma once
// A picture that keeps hopping on the spot for joy, from the moment it is first shown: one hop of
// `power` units every `period` seconds, each taking `seconds`.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Hop : public engine::Component {
 public:
  float power = 60;
  float period = 0.6f;
  float seconds = 0.45f;

  void Start() override;

 private:
  engine::Vec3 rest_{};
};

void RegisterHop(engine::ComponentRegistry& registry);

}  // namespace pomrit
