#pragma once
// Stage seven: the button item shows a hidden button (a name of the stage controller), and one object
// lifts two ways, into the clear or into the stage's own game over; a third control hides a hit zone.

#include "core/advert_ports.h"
#include "core/port_ref.h"
#include "core/stage_part.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage7Part : public StagePart {
 public:
  engine::ObjectRef Stage7UIButton;  // the hidden button

  void Stage7UIbutton();
};

class Stage7 : public StageScript {
 public:
  engine::ObjectRef UpObject;
  engine::ObjectRef AtariH;
  engine::ComponentRef<engine::Panel> OverCanvas;
  PortRef<InterstitialPacing> AdScript;
  bool GameOverFlag = false;

  void Start() override;

  void PushAtari();
  void ClearUp();
  void OverUp();
  void GameOver();

 private:
  void Lift();
};

void RegisterStage7(engine::ComponentRegistry& registry);

}  // namespace pomrit
