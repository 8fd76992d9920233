#pragma once
// The scene fader: every scene change but one goes through it. One fader lives from the first scene to
// the end of the run; a copy brought by a later scene removes itself when that scene loads.
//
// A transition to scene S with interval i, advanced once a frame on the fader itself (so it outlives
// the scene that asked for it): the black cover darkens from 0 to 1 over i seconds, S is loaded, the
// cover brightens from 1 to 0 over i seconds. The new scene starts under full cover. Two call forms, one
// effect:
//   fader->Request("StageSelect", 0.5f);                        // starts at once
//   fader->StartRoutine(fader->Transition("StageSelect", 0.5f)); // the routine, started by the caller
// A second transition to another scene while one runs is not refused: both run side by side, both
// drive the cover and each loads its own scene. A second one to the scene already being darkened to
// (two quick taps on a back button) joins the first, so that scene loads once. Input is not blocked:
// the buttons of the scene being left stay live.
#include <string>
#include <vector>

#include "core/scene_change.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace pomrit {

class SceneFader : public engine::Component, public SceneTransitions {
 public:
  // The cover's colour at full opacity.
  engine::Color fadeColor{0, 0, 0, 1};
  // Draw order of the cover's layer: above every layer of the game.
  static constexpr int kCoverOrder = 100000;

  // The one fader, found by type the first time it is asked for.
  static SceneFader* Find(engine::Engine& engine);

  void Awake() override;
  void OnDestroy() override;

  void Request(std::string scene, float interval) override;
  engine::Routine Transition(std::string scene, float interval);

  bool fading() const { return running_ > 0; }
  float opacity() const { return opacity_; }

 private:
  void SetOpacity(float opacity);
  void BuildCover();

  int running_ = 0;
  std::vector<std::string> darkening_;  // the scenes of the transitions not yet loaded
  float opacity_ = 0;
  engine::ObjectRef cover_;
};

void RegisterSceneFader(engine::ComponentRegistry& registry);

}  // namespace pomrit
