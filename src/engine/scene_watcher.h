#pragma once
// What a platform hears of scene changes before they happen: a fader that starts darkening names the
// scene it will load once the screen is covered, so that a window can make that scene's pictures while
// the cover darkens. A scene named here may never come (another change of mind); it costs only the work.

#include <string>

namespace engine {

class SceneWatcher {
 public:
  virtual void SceneComing(const std::string& scene) = 0;

 protected:
  ~SceneWatcher() = default;
};

}  // namespace engine
