#pragma once
// What the player sees when stage nine ends: the penguin catches the fish that came down and beams,
// or, when a potato is tapped, it bristles with anger. Plays inside the wait before the panel.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "stages/outcome_watch.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage9Payoff : public engine::Component {
 public:
  engine::ObjectRef Penguin;
  engine::ObjectRef Azi;    // the fish; it leaps into the penguin's arms
  engine::ObjectRef Heart;  // pops up over the penguin on the clear (starts at scale 0)
  engine::ObjectRef Anger;  // pops up over the penguin on the game over (starts at scale 0)

  void Start() override;
  void Update() override;

 private:
  void Clear();
  void GameOver();
  engine::ComponentRef<GameManager> gm_;
  OutcomeWatch watch_;
};

void RegisterStage9Payoff(engine::ComponentRegistry& registry);

}  // namespace pomrit
