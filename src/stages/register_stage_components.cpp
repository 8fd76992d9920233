#include "stages/register_stage_components.h"

#include "stages/stage13.h"
#include "stages/stage16.h"
#include "stages/stage18.h"
#include "stages/stage19.h"

namespace pomrit {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  RegisterStage13(registry);
  RegisterStage16(registry);
  RegisterStage18(registry);
  RegisterStage19(registry);
}

}  // namespace pomrit
