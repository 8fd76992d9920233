// The list of stages with code of their own: adding a stage adds its line here. Stages one and five
// are made of shared components only.
#include "stages/register_stage_components.h"

#include "stages/nudge.h"
#include "stages/payoff.h"
#include "stages/stage10.h"
#include "stages/stage11.h"
#include "stages/stage12.h"
#include "stages/stage13.h"
#include "stages/stage14.h"
#include "stages/stage15.h"
#include "stages/stage16.h"
#include "stages/stage17.h"
#include "stages/stage18.h"
#include "stages/stage19.h"
#include "stages/stage20.h"
#include "stages/stage2.h"
#include "stages/stage3.h"
#include "stages/stage4.h"
#include "stages/stage6.h"
#include "stages/stage7.h"
#include "stages/stage8.h"
#include "stages/tap_sound.h"
#include "stages/stage9.h"

namespace pomrit {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  RegisterStage2(registry);
  RegisterStage3(registry);
  RegisterStage4(registry);
  RegisterStage6(registry);
  RegisterStage7(registry);
  RegisterStage8(registry);
  RegisterStage9(registry);
  RegisterStage10(registry);
  RegisterStage11(registry);
  RegisterStage12(registry);
  RegisterStage13(registry);
  RegisterStage14(registry);
  RegisterStage15(registry);
  RegisterStage16(registry);
  RegisterStage17(registry);
  RegisterStage18(registry);
  RegisterStage19(registry);
  RegisterStage20(registry);
  // Shared by the stages' scenes: the short animation that goes with an ending.
  RegisterPayoff(registry);
  RegisterTapSound(registry);
  // A wobble that points the player at the right thing.
  RegisterNudge(registry);
}

}  // namespace pomrit
