#include "core/game_manager.h"

#include <string>

#include "core/advert_ports.h"
#include "core/pop_up.h"
#include "core/scene_change.h"
#include "core/share_game.h"
#include "core/stage_list.h"
#include "core/stage_shell.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/store/settings_store.h"

namespace pomrit {

GameManager* FindGameManager(const engine::Engine& engine, engine::ObjectRef* object) {
  engine::GameObject* found = engine.Find(kGameManagerName);
  if (object) *object = engine::ObjectRef(found);
  return found ? found->GetComponent<GameManager>() : nullptr;
}

void GameManager::Start() {
  if (auto* shell = FindStageShell(engine())) shell->StartBGM();
  if (CanvasClear) CanvasClear->Hide();
  ClosePopUp(CanvasMenu, ImageMenu);
  ClosePopUp(CanvasHint, ImageHint);
  ClosePopUp(CanvasAnswer, ImageAnswer);
  sceneName = engine().activeSceneName();
  AdScript = GetComponent<InterstitialPacing>();
  hintFlag_->store(0);
}

void GameManager::Update() {
  const int rewards = hintFlag_->exchange(0);
  if (rewards == 0) return;
  if (CanvasHint && CanvasHint->IsShown()) ClosePopUp(CanvasHint, ImageHint);
  if (CanvasMenu && CanvasMenu->IsShown()) ClosePopUp(CanvasMenu, ImageMenu);
  SetActive(AnswerOffline, false);
  PopUp(CanvasAnswer, ImageAnswer);
}

void GameManager::MenuButton() {
  Sound(Sfx::Button);
  PopUp(CanvasMenu, ImageMenu);
}

void GameManager::HintButton() {
  Sound(Sfx::Button);
  SetActive(HintNoVideo, false);
  PopUp(CanvasHint, ImageHint);
}

void GameManager::Answer() {
  // A player on a train is never stuck: offline there is no video to earn the answer with, so it opens
  // at once and says why.
  if (!engine().services().IsOnline()) {
    if (CanvasHint && CanvasHint->IsShown()) ClosePopUp(CanvasHint, ImageHint);
    SetActive(AnswerOffline, true);
    PopUp(CanvasAnswer, ImageAnswer);
    return;
  }
  RewardedVideo* ads = FindRewardedVideo(engine());
  // Online with no video loaded yet: the tap is answered with why nothing plays.
  if (!ads || !ads->IsReady()) {
    SetActive(HintNoVideo, true);
    return;
  }
  // The handler runs on the game thread, possibly after the player has left this stage: it writes its
  // line (the log outlives every stage) and raises the flag only while the stage is still there; Update
  // opens the answer.
  std::weak_ptr<std::atomic<int>> flag = hintFlag_;
  engine::Log* log = &engine().log();
  ads->Show([flag, log] {
    log->Write("無事に見終わった");
    if (auto f = flag.lock()) f->fetch_add(1);
  });
}

void GameManager::NextButton() {
  Sound(Sfx::Button);
  // Until every stage is made, next after the last one that is leads back to the stage select.
  const std::string next = StagesOf(engine()).After(stageNo);
  ChangeScene(engine(), engine().SceneExists(next) ? next : "StageSelect");
}

void GameManager::RetryButton() {
  Sound(Sfx::Button);
  ChangeScene(engine(), sceneName);
}

void GameManager::StageButton() {
  Sound(Sfx::Button);
  ChangeScene(engine(), "StageSelect");
}

void GameManager::ShareButton() {
  ShareGame(engine());
}

StageOutcome GameManager::Decide(StageOutcome ending) {
  const StageOutcome before = outcome_;
  if (before == StageOutcome::None) outcome_ = ending;
  return before;
}

void GameManager::GameClear() {
  // Once only, and never over a game over that has begun: the fish tapped in the wait before the
  // game-over panel stores no progress and lays no clear panel over it.
  if (Decide(StageOutcome::Clear) != StageOutcome::None) return;
  auto& settings = engine().settings();
  if (settings.GetInt("CLEAR", 0) < stageNo) settings.SetInt("CLEAR", stageNo);
  // A clear asked for before this controller's first frame still counts towards the interstitial.
  if (!AdScript) AdScript = GetComponent<InterstitialPacing>();
  // Owned by this object: leaving the stage during the wait drops the panel unshown.
  PlayEnding(*this, this, StageOutcome::Clear, CanvasClear, AdScript);
}

}  // namespace pomrit
