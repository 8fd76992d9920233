#include "stages/stage10.h"

#include "core/game_manager.h"

namespace pomrit {

void RegisterStage10(engine::ComponentRegistry& registry) {
  BindStagePart<Stage10Part>(registry).Op("SetStage10", &Stage10Part::SetStage10);
}

}  // namespace pomrit
