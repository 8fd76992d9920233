#include "stages/stage14.h"

#include "core/game_manager.h"

namespace pomrit {

void RegisterStage14(engine::ComponentRegistry& registry) {
  BindStagePart<Stage14Part>(registry).Op("SetStage14", &Stage14Part::SetStage14);
}

}  // namespace pomrit
