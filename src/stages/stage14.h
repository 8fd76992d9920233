#pragma once
// Stage fourteen: shadows hop to random places until the player taps one. The fish's shadow clears
// the stage, the potato's ends it. The first tap stops the hopping through the controller's switch.

#include <string>

#include "core/stage_part.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

// The switch both kinds share, on the controller: false until the first shadow is tapped.
class Stage14Part : public StagePart {
 public:
  bool Stage14Click = false;

  bool GetStage14() const { return Stage14Click; }
  void SetStage14(bool flag) { Stage14Click = flag; }
};

// One tappable shadow. Its picture fades away and shows whose shadow it was.
class Stage14Kage : public StageScript {
 public:
  std::string Stage14Flag;  // "AZI" (the fish) or "IMO" (the potato)
  engine::ObjectRef Kage;   // the shadow picture that fades
  engine::ObjectRef Imo;    // carries the stage's game-over presenter

  void KageClick();
};

// Keeps its object hopping from one random place to the next until a shadow has been tapped.
class Stage14Move : public StageScript {
 public:
  bool MoveOn = false;  // a hop is under way

  void Update() override;
};

void RegisterStage14(engine::ComponentRegistry& registry);

}  // namespace pomrit
