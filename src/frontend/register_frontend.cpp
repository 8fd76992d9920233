#include "frontend/register_frontend.h"

#include "frontend/asobikata_script.h"
#include "frontend/fade_sample.h"
#include "frontend/game_main_manager.h"
#include "frontend/kaihatu_script.h"
#include "frontend/scene_fader.h"
#include "frontend/stage_select_manager.h"
#include "frontend/tap_feel.h"
#include "frontend/title_manager.h"

namespace pomrit {

void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
  GameMainManager::Register(registry);
  SceneFader::Register(registry);
  FadeSample::Register(registry);
  TitleManager::Register(registry);
  StageSelectManager::Register(registry);
  AsobikataScript::Register(registry);
  TapFeel::Register(registry);
  KaihatuScript::Register(registry);
}

}  // namespace pomrit
