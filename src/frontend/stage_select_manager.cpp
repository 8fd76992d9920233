#include "frontend/stage_select_manager.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frontend/game_main_manager.h"
#include "frontend/scene_fader.h"

namespace pomrit {

namespace {
constexpr float kInterval = 0.5f;

void ChangeScene(engine::Engine& engine, std::string scene) {
  if (auto* manager = GameMainManager::Instance(engine)) manager->GetButtonSE();
  if (auto* fader = SceneFader::Find(engine)) fader->Request(std::move(scene), kInterval);
}
}  // namespace

void StageSelectManager::Start() {
  const int cleared = engine().settings().GetInt("CLEAR", 0);
  for (size_t i = 0; i < stageButtons.size(); ++i) {
    engine::GameObject* object = stageButtons[i].get();
    if (!object) continue;
    const bool open = cleared >= static_cast<int>(i);
    if (auto* button = object->GetComponent<engine::Button>()) button->interactable = open;
    if (engine::GameObject* lock = object->Find("Lock")) lock->SetActive(!open);
    if (!open) {
      if (auto* image = object->GetComponent<engine::Image>()) image->color = lockedColor;
    }
  }
}

void StageSelectManager::PushStageSelectButton(int stageNo) {
  ChangeScene(engine(), "GameScene" + std::to_string(stageNo));
}

void StageSelectManager::BackButton() {
  ChangeScene(engine(), "TitleScene");
}

void StageSelectManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<StageSelectManager>("StageSelectManager")
      .Field("stageButtons", &StageSelectManager::stageButtons)
      .Field("lockedColor", &StageSelectManager::lockedColor)
      .Op("PushStageSelectButton", &StageSelectManager::PushStageSelectButton)
      .Op("BackButton", &StageSelectManager::BackButton);
}

}  // namespace pomrit
