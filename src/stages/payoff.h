#pragma once
// A short animation that makes an ending read at a glance: an actor hops onto a target (the fish into
// the penguin's arms, the shark at the penguin), the target bounces or shakes, and a burst pops up over
// it. It only moves pictures: the clear or the game over it goes with keeps its own timings, and every
// step is owned by the objects it moves, so leaving the scene mid-way touches nothing.

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Payoff : public engine::Component {
 public:
  // What hops: this object when none. Another actor takes this object's place on screen and this one
  // hides (so a picture another script keeps moving can hand over to one that is free to move).
  engine::ObjectRef Actor;
  engine::ObjectRef Target;  // where the actor lands; none: it pops where it is
  engine::ObjectRef Burst;   // shown over the target when the actor lands (optional)
  float power = 140;         // height of the hop
  float seconds = 0.5f;      // the hop
  float endScale = 1;        // the actor's scale on landing (small: swallowed, big: engulfing)
  bool shake = false;        // the target shakes (a loss) instead of bouncing (a win)
  float delay = 0;           // seconds from the call to the hop (an ending that waits for its own lift)
  // "clear" or "gameover": which ending this is. Such a payoff stays still when the stage has already
  // ended the other way (the shark tapped after the fish was eaten). Empty: it always plays.
  std::string ending;

  void Play();

 private:
  void Run();
  // The stage has already ended the other way.
  bool Contradicted() const;
  bool played_ = false;
};

// Plays the object's Payoff, when it has one: a stage script ending on one of its objects.
void PlayPayoff(const engine::ObjectRef& object);

void RegisterPayoff(engine::ComponentRegistry& registry);

}  // namespace pomrit
