#pragma once
// Makes an ending read at a glance in the wait before its panel: once the stage is cleared (or the
// watched presenter has started its game over) the actor hops for joy or shakes, and a burst pops up.
// It only reads the flags that the clear and the game over raise, so their timings, sounds and stored
// values stay exactly as they are, whoever started them. Every animation belongs to what it moves, so
// leaving the scene mid-way touches nothing.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

class EndingPayoff : public engine::Component {
 public:
  engine::ComponentRef<GameOverManager> Presenter;  // whose game over; none: the clear
  engine::ObjectRef Actor;                          // what moves; none: this object
  engine::ObjectRef Burst;                          // popped up from nothing (optional)
  bool shake = false;                               // shakes (a loss) instead of hopping (a win)
  float power = 60;                                 // height of a hop
  float seconds = 0.6f;                             // the hops, or the shake

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Play();

  engine::ComponentRef<GameManager> gm_;
  engine::Vec3 burstScale_{1, 1, 1};
  bool played_ = false;
};

void RegisterEndingPayoff(engine::ComponentRegistry& registry);

}  // namespace pomrit
