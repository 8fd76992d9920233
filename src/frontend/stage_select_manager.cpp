#include "frontend/stage_select_manager.h"

#include <string>

#include "core/scene_change.h"
#include "core/stage_list.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/game_main_manager.h"

namespace pomrit {

namespace {
// Every way out of the stage select answers with the button sound.
void Leave(engine::Engine& engine, const std::string& scene) {
  if (auto* manager = GameMainManager::Instance(engine)) manager->GetButtonSE();
  ChangeScene(engine, scene);
}

// The grid the buttons sit on: four to a row, rows from the top down.
constexpr int kPerRow = 4;
constexpr float kLeft = -240;
constexpr float kTop = 360;
constexpr float kStep = 160;
}  // namespace

void StageSelectManager::Awake() {
  engine::GameObject* parent = buttonParent.get();
  if (!stageButton || !parent) return;
  const int count = StagesOf(engine()).count();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine().Instantiate(stageButton, *parent);
    if (!copy) continue;
    const std::string number = std::to_string(i + 1);
    copy->SetName("Stage" + number);
    copy->SetLocalPosition({kLeft + kStep * static_cast<float>(i % kPerRow),
                            kTop - kStep * static_cast<float>(i / kPerRow), 0});
    if (auto* button = copy->GetComponent<engine::Button>()) {
      for (engine::Binding& call : button->onClick)
        if (call.op == "PushStageSelectButton") call.arg = i + 1;
    }
    if (engine::GameObject* label = copy->Find("Label")) {
      if (auto* text = label->GetComponent<engine::Text>()) text->text = number;
    }
    stageButtons.emplace_back(copy);
  }
}

void StageSelectManager::Start() {
  const int cleared = engine().settings().GetInt("CLEAR", 0);
  for (size_t i = 0; i < stageButtons.size(); ++i) {
    engine::GameObject* object = stageButtons[i].get();
    if (!object) continue;
    // A stage whose scene is not made yet stays locked, and says it is on its way.
    const bool made = engine().SceneExists(StagesOf(engine()).Scene(static_cast<int>(i) + 1));
    const bool open = made && cleared >= static_cast<int>(i);
    if (auto* button = object->GetComponent<engine::Button>()) button->interactable = open;
    if (engine::GameObject* lock = object->Find("Lock")) lock->SetActive(!open);
    if (engine::GameObject* soon = object->Find("Soon")) soon->SetActive(!made);
    // "CLEAR" is the highest stage cleared, and a stage opens only after the one before it: every
    // stage up to it has been won.
    if (engine::GameObject* star = object->Find("Cleared"))
      star->SetActive(made && cleared > static_cast<int>(i));
    if (!open) {
      if (auto* image = object->GetComponent<engine::Image>()) image->color = lockedColor;
    }
  }
}

void StageSelectManager::PushStageSelectButton(int stageNo) {
  const std::string scene = StagesOf(engine()).Scene(stageNo);
  if (!scene.empty()) Leave(engine(), scene);
}

void StageSelectManager::BackButton() {
  Leave(engine(), "TitleScene");
}

void RegisterStageSelectManager(engine::ComponentRegistry& registry) {
  registry.Add<StageSelectManager>("StageSelectManager")
      .Field("stageButton", &StageSelectManager::stageButton)
      .Field("buttonParent", &StageSelectManager::buttonParent)
      .Field("stageButtons", &StageSelectManager::stageButtons)
      .Field("lockedColor", &StageSelectManager::lockedColor)
      .Op("PushStageSelectButton", &StageSelectManager::PushStageSelectButton)
      .Op("BackButton", &StageSelectManager::BackButton);
}

}  // namespace pomrit
