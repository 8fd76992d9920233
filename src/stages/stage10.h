#pragma once
// Stage ten: shadows ride a conveyor to the left and come back in at the right. Tapping one stops
// everything and fades it away: the fish's shadow clears the stage, the potato's and the herring
// pie's end it, each through its own presenter. The first tap flips one switch on the controller
// (GameManager.SetStage10) that every drifting object reads, so that the first tap decides.

#include <string>

#include "core/stage_part.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

// The switch, kept in the controller so that a retry starts with it off.
class Stage10Part : public StagePart {
 public:
  bool Stage10Click = false;

  bool GetStage10() const { return Stage10Click; }
  void SetStage10(bool flag) { Stage10Click = flag; }
};

// Where a drifting object leaves at the left and comes back in at the right (local x).
inline constexpr float kStage10WrapAt = -855;
inline constexpr float kStage10Restart = 985;

class Stage10Move : public StageScript {
 public:
  engine::Vec3 target;

  void Update() override;
};

class Stage10Show : public StageScript {
 public:
  std::string Stage10Flag;  // "AZI", "IMO" or "NISIN": what hides under this shadow
  engine::ObjectRef Kage;   // the shadow picture that fades away
  engine::ObjectRef Imo;    // carries the potato's presenter
  engine::ObjectRef Pai;    // carries the herring pie's presenter

  void KageClick();
};

void RegisterStage10(engine::ComponentRegistry& registry);

}  // namespace pomrit
