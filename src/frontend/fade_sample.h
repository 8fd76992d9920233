#pragma once
// A one-operation example of the fader's routine form. Nothing in the game calls it.
#include "engine/component.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class FadeSample : public engine::Component {
 public:
  void FadeScene();
};

void RegisterFadeSample(engine::ComponentRegistry& registry);

}  // namespace pomrit
