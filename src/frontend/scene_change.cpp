/*
 * Asks the fader for the scene; when no fader is found, the request is dropped.
 */
#include "frontend/scene_change.h"

#include "frontend/scene_fader.h"

namespace pomrit {

void ChangeSceneWithFade(engine::Engine& engine, std::string scene) {
  if (SceneFader* fader = SceneFader::Find(engine)) fader->Request(std::move(scene), 0.5f);
}

}  // namespace pomrit
