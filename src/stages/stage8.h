#pragma once
// Stage eight: the bee makes the monkey drop the fish; the mortar and the crab end the stage.
#include "core/stage_part.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage8Part : public StagePart {
 public:
  engine::ObjectRef Stage8AnimeSaru, Stage8AnimeAzi, Stage8AnimeAziAtari, Stage8AnimeHachi, Stage8AnimeUsu,
      Stage8AnimeKani, Stage8AnimePenguin;
  // The monkey has let go of the fish.
  bool azi_saru = false;
  // The penguin is on its try-again visit: a call meanwhile is not heard.
  bool penguinOut = false;

  void Stage8Hachi();
  void Stage8Azi();
  void Stage8Saru();
  bool GetSaru() const { return azi_saru; }
  void SetSaru(bool flag) { azi_saru = flag; }

 private:
  void Stage8TryAgain();
};

void RegisterStage8(engine::ComponentRegistry& registry);

}  // namespace pomrit
