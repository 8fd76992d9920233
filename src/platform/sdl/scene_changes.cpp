/*
 * Passes the latest viewport to the painter before it prepares pictures, either ahead for an
 * announced scene or once the active scene's name differs from the one last seen.
 */
#include "platform/sdl/scene_changes.h"

#include "engine/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"

namespace sdlfront {

SceneChanges::SceneChanges(engine::Engine& engine, Painter& painter)
    : engine_(engine), painter_(painter), viewport_(painter.viewport()), shown_(engine.activeSceneName()) {
  engine_.WatchScenes(this);
}

SceneChanges::~SceneChanges() {
  // The engine was given a raw pointer to this object, so it is cleared here.
  engine_.WatchScenes(nullptr);
}

void SceneChanges::SceneComing(const std::string& scene) {
  painter_.SetViewport(viewport_);
  PrepareComingScene(engine_, scene, painter_);
}

bool SceneChanges::Loaded() {
  if (engine_.activeSceneName() == shown_) return false;
  shown_ = engine_.activeSceneName();
  painter_.SetViewport(viewport_);
  PrepareScene(engine_, painter_);
  return true;
}

}  // namespace sdlfront
