#pragma once
// What the player sees when stage ten ends: the penguin hops for joy when the fish shows, and the
// potato or the herring pie that was picked lands on its head.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "stages/outcome_watch.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage10Payoff : public engine::Component {
 public:
  engine::ObjectRef Penguin;
  engine::ObjectRef Heart;  // pops up over the penguin on the clear (starts at scale 0)
  engine::ObjectRef Imo;    // the potato character with its presenter (starts at scale 0)
  engine::ObjectRef Pai;    // the herring pie character with its presenter (starts at scale 0)

  void Start() override;
  void Update() override;

 private:
  void Clear();
  void Bonk(engine::GameObject& thing);
  engine::ComponentRef<GameManager> gm_;
  OutcomeWatch watch_;
};

void RegisterStage10Payoff(engine::ComponentRegistry& registry);

}  // namespace pomrit
