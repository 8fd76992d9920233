#pragma once
// How the window's painter follows scene changes. A scene the fader announces has its pictures made on
// the painter's workers while the cover darkens (its file's pictures, masks and texts at their sizes);
// a scene that has just loaded has the SVG pictures of its objects asked for, any not made ahead. The
// first frame of a scene then finds its pictures ready, or waits for what is missing.

#include <string>

#include "engine/scene_watcher.h"
#include "platform/sdl/canvas.h"

namespace engine {
class Engine;
}

namespace sdlfront {

class Painter;

class SceneChanges final : public engine::SceneWatcher {
 public:
  // Watches the engine's scene announcements from now until it goes; the scene loaded now counts as
  // seen.
  SceneChanges(engine::Engine& engine, Painter& painter);
  ~SceneChanges();
  SceneChanges(const SceneChanges&) = delete;
  SceneChanges& operator=(const SceneChanges&) = delete;

  // The output the next frames are drawn for.
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  void SceneComing(const std::string& scene) override;
  // Called before each frame is drawn: true when another scene has loaded since (its pictures are then
  // asked for).
  bool Loaded();

 private:
  engine::Engine& engine_;
  Painter& painter_;
  Viewport viewport_;
  std::string shown_;
};

}  // namespace sdlfront
