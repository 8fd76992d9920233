#pragma once
// Ends a stage in failure: the failure sounds, the game-over panel a moment later, and two points
// towards the next interstitial. A stage may hold several, each with its own panel and flags.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class AdmobIn;
class GameManager;

class GameOverManager : public engine::Component {
 public:
  engine::ComponentRef<engine::Panel> OverCanvas;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;
  engine::ComponentRef<AdmobIn> AdScript;
  bool GameOverFlag = false;
  bool STOPRENDA = false;

  void Start() override;

  void GameOver();
  void GameOverStage2();
  void GameOverStage8Kani();
  void GameOverStage8Usu();
};

void RegisterGameOverManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
