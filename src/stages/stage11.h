#pragma once
// Stage eleven: a wait. For nine seconds the chocolate shrinks away and the two tipped cups right
// themselves; the hand flicks the coin once. Flicked after the wait, the coin brings the fish; flicked
// before it, the cups' water rises while the coin falls and the stage is lost.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

class Stage11 : public StageScript {
 public:
  engine::ObjectRef Cop, Cop2, Coin, Mizu, Choco, Azi, Imo;
  bool Tflag = false;  // the hand has been tapped
  bool Cflag = false;  // the nine seconds have passed

  // Only for the player's eye: the sign that lights up once the wait is over, and the penguin that
  // the water carries off. (The fish's own payoff is bound beside GameClear on its tap.)
  engine::ObjectRef Ready, Penguin;

  void Start() override;
  void ClickHand();

 private:
  void Flood();
};

void RegisterStage11(engine::ComponentRegistry& registry);

}  // namespace pomrit
