#include "core/scene_change.h"

#include "engine/engine.h"

namespace pomrit {

void ChangeScene(engine::Engine& engine, const std::string& scene, Transition how) {
  if (how == Transition::Fade) {
    // The persistent fader is found by what it does, so this layer needs no front-end header.
    if (auto* fader = engine.FindObjectOfType<SceneTransitions>(true)) {
      fader->Request(scene, kSceneFadeInterval);
      return;
    }
  }
  engine.LoadScene(scene);
}

}  // namespace pomrit
