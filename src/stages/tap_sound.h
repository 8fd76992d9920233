#pragma once
// The answer of a tappable thing that starts nothing: the shared button tap, played by the main manager
// over whatever sounds. Unlike the controller's "BUTTONSE" it never waits in the stage's sound queue,
// so it never holds back a sound a stage sequence has timed.

#include "engine/component.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class TapSound : public engine::Component {
 public:
  void Play();
};

void RegisterTapSound(engine::ComponentRegistry& registry);

}  // namespace pomrit
