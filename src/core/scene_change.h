#pragma once
// The one verb for changing scene. With the fader (the usual way: fade to black over half a second,
// load, fade back in) or without it (a direct load, for the few places that draw their own cover).
// The fader itself lives in the front end; stage play only knows it through SceneTransitions.
#include <string>

namespace engine {
class Engine;
}

namespace pomrit {

// What a scene fader offers: a transition to `scene` that takes `interval` seconds each way.
class SceneTransitions {
 public:
  virtual void Request(std::string scene, float interval) = 0;

 protected:
  ~SceneTransitions() = default;
};

enum class Transition { Fade, Direct };

// Every fade in the game takes this long each way.
inline constexpr float kSceneFadeInterval = 0.5f;

// Loads `scene`. A fade with no fader in the scene (a test scene) loads directly.
void ChangeScene(engine::Engine& engine, const std::string& scene, Transition how = Transition::Fade);

}  // namespace pomrit
