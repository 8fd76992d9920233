/*
 * Looks up the stage shell at the moment of the tap and asks it for the button sound; when none is
 * found, the tap stays silent.
 */
#include "stages/tap_sound.h"

#include "core/stage_shell.h"
#include "engine/component_registry.h"

namespace pomrit {

void TapSound::Play() {
  if (StageShell* shell = FindStageShell(engine())) shell->GetButtonSE();
}

void RegisterTapSound(engine::ComponentRegistry& registry) {
  registry.Add<TapSound>("TapSound").Op("Play", &TapSound::Play);
}

}  // namespace pomrit
