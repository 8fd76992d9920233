#pragma once
// A small "look here". A thing the player taps that is not the answer wobbles and may say so for a
// moment (the fish the penguin only dreams of points past the arrow); a thing that hides the answer
// can wobble now and then by itself, so it looks like it can be moved (the plant over the key). It only
// moves pictures and plays no sound, and what it starts belongs to its own object.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "tween/handle.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Nudge : public engine::Component {
 public:
  engine::ObjectRef Target;  // what wobbles; this object when none
  engine::ObjectRef Show;    // shown for `showSeconds` on each Play (optional)
  float angle = 10;          // degrees of the wobble's first swing
  float seconds = 0.5f;      // the wobble
  float showSeconds = 2.5f;
  float every = 0;           // > 0: also wobbles by itself this often, in seconds

  void Play();
  void Update() override;

 private:
  void Wobble();
  tween::Handle wobble_;
  tween::Handle hide_;
  float sinceWobble_ = 0;
};

void RegisterNudge(engine::ComponentRegistry& registry);

}  // namespace pomrit
