// The list of stages, in their order: adding a stage adds its line here. The game has as many stages
// as this list has lines (core/stage_list.h); stages one and five are made of shared components only.
#include "stages/register_stage_components.h"

#include <iterator>

#include "core/stage_list.h"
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
#include "stages/stage2.h"
#include "stages/stage20.h"
#include "stages/stage3.h"
#include "stages/stage4.h"
#include "stages/stage6.h"
#include "stages/stage7.h"
#include "stages/stage8.h"
#include "stages/stage9.h"
#include "stages/tap_sound.h"

namespace pomrit {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  using Registration = void (*)(engine::ComponentRegistry&);
  const Registration stages[] = {
      nullptr,          &RegisterStage2,  &RegisterStage3,  &RegisterStage4,  nullptr,
      &RegisterStage6,  &RegisterStage7,  &RegisterStage8,  &RegisterStage9,  &RegisterStage10,
      &RegisterStage11, &RegisterStage12, &RegisterStage13, &RegisterStage14, &RegisterStage15,
      &RegisterStage16, &RegisterStage17, &RegisterStage18, &RegisterStage19, &RegisterStage20,
  };
  StageList& list = StagesOf(registry);
  for (std::size_t i = 0; i < std::size(stages); ++i) {
    if (static_cast<std::size_t>(list.count()) <= i) list.Add();  // registered again: listed once
    if (stages[i]) stages[i](registry);
  }
  // Shared by the stages' scenes: the short animation that goes with an ending.
  RegisterPayoff(registry);
  RegisterTapSound(registry);
  // A wobble that points the player at the right thing.
  RegisterNudge(registry);
}

}  // namespace pomrit
