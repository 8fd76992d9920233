#include "frontend/hop.h"

#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace pomrit {

namespace anim = engine::anim;

void Hop::Start() {
  rest_ = gameObject().localPosition();
  // The routine is this component's: it stops with the object, so no hop outlives the scene.
  StartRoutine([this] {
    anim::Jump(gameObject(), rest_, power, 1, seconds).Play();
    return engine::Wait::Seconds(period);
  });
}

void RegisterHop(engine::ComponentRegistry& registry) {
  registry.Add<Hop>("Hop")
      .Field("power", &Hop::power)
      .Field("period", &Hop::period)
      .Field("seconds", &Hop::seconds);
}

}  // namespace pomrit
