#include "core/game_manager.h"
#include "engine/component_registry.h"

namespace pomrit {

void RegisterGameManager(engine::ComponentRegistry& registry) {
  using G = GameManager;
  registry.Add<G>("GameManager")
      .Field("GetSE", &G::GetSE)
      .Field("MissSE", &G::MissSE)
      .Field("GameOverSE", &G::GameOverSE)
      .Field("ButtonSE", &G::ButtonSE)
      .Field("OkSE", &G::OkSE)
      .Field("ClearSE", &G::ClearSE)
      .Field("Stage3SaoSE", &G::Stage3SaoSE)
      .Field("Stage3AziSE", &G::Stage3AziSE)
      .Field("OpenKeySE", &G::OpenKeySE)
      .Field("WorkSE", &G::WorkSE)
      .Field("DagekiSE", &G::DagekiSE)
      .Field("GarvixSE", &G::GarvixSE)
      .Field("SaruSE", &G::SaruSE)
      .Field("BombSE", &G::BombSE)
      .Field("Stage11SE", &G::Stage11SE)
      .Field("CanvasClear", &G::CanvasClear)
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
