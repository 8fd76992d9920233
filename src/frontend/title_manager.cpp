/*
 * Shows one of three penguin objects according to a stored number and passes the title's button
 * presses on to the GameMainManager instance.
 */
#include "frontend/title_manager.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "frontend/game_main_manager.h"

namespace pomrit {

void TitleManager::Awake() {
  // Penguin2 and Penguin3 are hidden here, before Start reads the setting and makes the final
  // choice.
  SetActive(Penguin2, false);
  SetActive(Penguin3, false);
}

void TitleManager::Start() {
  const int penguin = engine().settings().GetInt("PENGUIN", 0);
  // Any value but 1 or 2, such as the default 0 or a stray 7, falls back to Penguin1, so the three
  // conditions pick exactly one.
  SetActive(Penguin1, penguin != 1 && penguin != 2);
  SetActive(Penguin2, penguin == 1);
  SetActive(Penguin3, penguin == 2);
}

void TitleManager::PushStart() {
  // With no manager instance the press is dropped.
  if (auto* manager = GameMainManager::Instance(engine())) manager->PushStartButtton();
}

void TitleManager::PushAsobikata() {
  if (auto* manager = GameMainManager::Instance(engine())) manager->PushAsobikataButtton();
}

void TitleManager::PushCredit() {
  if (auto* manager = GameMainManager::Instance(engine())) manager->PushCreditButtton();
}

void RegisterTitleManager(engine::ComponentRegistry& registry) {
  registry.Add<TitleManager>("TitleManager")
      .Field("Penguin1", &TitleManager::Penguin1)
      .Field("Penguin2", &TitleManager::Penguin2)
      .Field("Penguin3", &TitleManager::Penguin3)
      .Op("PushStart", &TitleManager::PushStart)
      .Op("PushAsobikata", &TitleManager::PushAsobikata)
      .Op("PushCredit", &TitleManager::PushCredit);
}

}  // namespace pomrit
