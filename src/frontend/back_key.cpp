/*
 * Offers one press to its possible takers in a fixed order and stops at the first that accepts it.
 */
#include "frontend/back_key.h"

#include "ads/ad_host.h"
#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "frontend/kaihatu_script.h"
#include "frontend/settings_panel.h"
#include "frontend/stage_select_manager.h"

namespace pomrit {

bool PressBackKey(engine::Engine& engine) {
  if (ads::BackKeyOnAdvert(engine)) return true;
  if (auto* settings = engine.FindObjectOfType<SettingsPanel>(); settings && settings->BackKey()) return true;
  // A stage, the stage select or the credits use up the press just by being found; whatever their
  // own method did with it is not asked.
  if (auto* stage = engine.FindObjectOfType<GameManager>()) {
    stage->BackKey();
  } else if (auto* select = engine.FindObjectOfType<StageSelectManager>()) {
    select->BackButton();
  } else if (auto* credits = engine.FindObjectOfType<KaihatuScript>()) {
    credits->BackButton();
  } else {
    return false;
  }
  return true;
}

}  // namespace pomrit
