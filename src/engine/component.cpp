/*
 * Links a component to its object and engine: state queries combine its own flags with the
 * owner's, and routine calls go to the engine's scheduler.
 */
#include "engine/component.h"

#include "engine/engine_internals.h"
#include "engine/game_object.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace engine {

Engine& Component::engine() const {
  // Needs an owner, so a component's constructor must not call this.
  return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
  // Only a change from off to on notifies the world; without an owner, just the flag is set.
  if (enabled && !enabled_ && owner_) EngineInternals::world(owner_->engine()).StartsMayRun();
  enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

bool Component::destroying() const {
  return destroying_ || owner_->destroying();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return EngineInternals::routines(engine()).Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  EngineInternals::routines(engine()).Stop(handle);
}

void Component::StopAllRoutines() {
  EngineInternals::routines(engine()).StopAll(*this);
}

}  // namespace engine
