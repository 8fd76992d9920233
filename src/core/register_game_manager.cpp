/*
 * Binds the controller's clips, panels, stage number and button handlers to the names by which
 * scene content reaches them.
 */
#include "core/game_manager.h"
#include "engine/component_registry.h"

namespace pomrit {

void RegisterGameManager(engine::ComponentRegistry& registry) {
  using G = GameManager;
  auto type = registry.Add<G>("GameManager");
  // The clip fields come from the SoundKeys() table, so a row added there is bound here too. The
  // bound name is k.field, not the key GetSound() takes: the first row binds "GetSE", while its
  // sound is requested as "GETSE".
  for (const SoundKey& k : SoundKeys()) type.Field(k.field, k.clip);
  type.Field("CanvasClear", &G::CanvasClear)
      .Field("CanvasMenu", &G::CanvasMenu)
      .Field("CanvasHint", &G::CanvasHint)
      .Field("CanvasAnswer", &G::CanvasAnswer)
      .Field("ImageMenu", &G::ImageMenu)
      .Field("ImageHint", &G::ImageHint)
      .Field("ImageAnswer", &G::ImageAnswer)
      .Field("HintNoVideo", &G::HintNoVideo)
      .Field("AnswerOffline", &G::AnswerOffline)
      .Field("stageNo", &G::stageNo)
      .Op("MenuButton", &G::MenuButton)
      .Op("HintButton", &G::HintButton)
      .Op("Answer", &G::Answer)
      .Op("NextButton", &G::NextButton)
      .Op("RetryButton", &G::RetryButton)
      .Op("StageButton", &G::StageButton)
      .Op("ShareButton", &G::ShareButton)
      .Op("GameClear", &G::GameClear)
      .Op("BackKey", &G::BackKey)
      .Op("GetSound", &G::GetSound)
      .Op("CheckITEMS", &G::CheckITEMS);
}

}  // namespace pomrit
