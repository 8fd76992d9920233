/*
 * Runs the fader's transition to "Scene1" as a routine of the fader itself, not of this component;
 * without a fader nothing happens.
 */
#include "frontend/fade_sample.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "frontend/scene_fader.h"

namespace pomrit {

void FadeSample::FadeScene() {
  if (SceneFader* fader = SceneFader::Find(engine())) fader->StartRoutine(fader->Transition("Scene1", 2.0f));
}

void RegisterFadeSample(engine::ComponentRegistry& registry) {
  registry.Add<FadeSample>("FadeSample").Op("FadeScene", &FadeSample::FadeScene);
}

}  // namespace pomrit
