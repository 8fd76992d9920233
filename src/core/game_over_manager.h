#pragma once
// Ends a stage in failure: the failure sounds, the game-over panel a moment later, and two points
// towards the next interstitial. A stage may hold several, each with its own panel and flags.

#include "core/advert_ports.h"
#include "core/port_ref.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;

class GameOverManager : public engine::Component {
 public:
  engine::ComponentRef<engine::Panel> OverCanvas;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;
  PortRef<InterstitialPacing> AdScript;
  bool GameOverFlag = false;
  bool STOPRENDA = false;

  void Start() override;

  void GameOver();
  // Stages add their own game overs (GameOverStage2, GameOverStage8Usu, ...) from their files: free
  // functions of the presenter, bound with registry.Extend<GameOverManager>().
};

// The game over itself, for any script that ends its stage (the presenter, stage seven's lifts): the
// failure sounds, then 0.6 s later the panel and two points towards the next interstitial. Does nothing
// and returns false when the stage is already won.
bool PlayGameOver(engine::Component& owner, GameManager* gm, const engine::ComponentRef<engine::Panel>& panel,
                  const PortRef<InterstitialPacing>& pacing);

void RegisterGameOverManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
