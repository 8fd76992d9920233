/*
 * Passes one registry through the register function of each frontend component, so that a single
 * call makes the whole set known to the engine. Names, fields and operations stay in the
 * components' own files; a new component needs both its include and its call here to join the set.
 */
#include "frontend/register_frontend.h"

#include "frontend/asobikata_script.h"
#include "frontend/content_wait.h"
#include "frontend/fade_sample.h"
#include "frontend/game_main_manager.h"
#include "frontend/gozitudan.h"
#include "frontend/hop.h"
#include "frontend/kaihatu_script.h"
#include "frontend/scene_fader.h"
#include "frontend/settings_panel.h"
#include "frontend/stage_clear.h"
#include "frontend/stage_select_manager.h"
#include "frontend/tap_feel.h"
#include "frontend/title_manager.h"

namespace pomrit {

void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
  RegisterGameMainManager(registry);
  RegisterSceneFader(registry);
  RegisterContentWait(registry);
  RegisterFadeSample(registry);
  RegisterTitleManager(registry);
  RegisterSettingsPanel(registry);
  RegisterStageSelectManager(registry);
  RegisterAsobikataScript(registry);
  RegisterTapFeel(registry);
  RegisterKaihatuScript(registry);
  RegisterStageClear(registry);
  RegisterGozitudan(registry);
  RegisterHop(registry);
}

}  // namespace pomrit
