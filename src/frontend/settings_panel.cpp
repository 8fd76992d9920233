/*
 * Keeps no copy of the settings: the window is only a view of what the engine and the player
 * settings hold. A choice is written there first, then Show() reads everything back and repaints,
 * and Click() sounds last. The volume and mute buttons differ only in the channel and direction
 * they pass to StepLevel() and ToggleMute(). Forgetting progress takes two presses, with the
 * Confirm object standing between them.
 */
#include "frontend/settings_panel.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "frontend/game_main_manager.h"
#include "frontend/player_settings.h"
#include "frontend/title_manager.h"

namespace pomrit {

namespace {

// A label that is unset, or has no Text, is skipped, so a scene may leave one out.
void ShowStep(const engine::ObjectRef& label, int step) {
  if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = std::to_string(step);
}

}  // namespace

void SettingsPanel::Awake() {
  SetActive(Window, false);
  SetActive(Confirm, false);
  Show();
}

void SettingsPanel::Show() {
  // Only "en" lights the English mark; any other language code counts as Japanese here, so exactly
  // one mark is chosen.
  const bool english = engine().language() == "en";
  SetActive(JaMark, !english);
  SetActive(EnMark, english);
  ShowStep(SeLevel, VolumeStep(engine(), Channel::Effects));
  ShowStep(BgmLevel, VolumeStep(engine(), Channel::Music));
  SetActive(SeMuted, Muted(engine(), Channel::Effects));
  SetActive(BgmMuted, Muted(engine(), Channel::Music));
}

// After the change, so that turning the effects up is heard at the new level.
void SettingsPanel::Click() {
  if (auto* manager = GameMainManager::Instance(engine())) manager->GetButtonSE();
}

void SettingsPanel::Open() {
  // Repaints before the window appears, so it never opens on values painted earlier.
  Show();
  SetActive(Window, true);
  Click();
}

void SettingsPanel::Close() {
  // Open() does not touch Confirm, so a question left showing here would come back with the next
  // opening.
  SetActive(Confirm, false);
  SetActive(Window, false);
  Click();
}

void SettingsPanel::PushJapanese() {
  ChooseLanguage(engine(), "ja");
  Show();
  Click();
}

void SettingsPanel::PushEnglish() {
  ChooseLanguage(engine(), "en");
  Show();
  Click();
}

void SettingsPanel::PushSeUp() {
  StepLevel(Channel::Effects, +1);
}

void SettingsPanel::PushSeDown() {
  StepLevel(Channel::Effects, -1);
}

void SettingsPanel::PushSeMute() {
  ToggleMute(Channel::Effects);
}

void SettingsPanel::PushBgmUp() {
  StepLevel(Channel::Music, +1);
}

void SettingsPanel::PushBgmDown() {
  StepLevel(Channel::Music, -1);
}

void SettingsPanel::PushBgmMute() {
  ToggleMute(Channel::Music);
}

void SettingsPanel::StepLevel(Channel channel, int by) {
  // The sum is passed on unclamped: from step 10, a press of "up" asks for 11. Show() then prints
  // what VolumeStep() reports, not the number asked for.
  SetVolumeStep(engine(), channel, VolumeStep(engine(), channel) + by);
  Show();
  Click();
}

void SettingsPanel::ToggleMute(Channel channel) {
  SetMuted(engine(), channel, !Muted(engine(), channel));
  Show();
  Click();
}

void SettingsPanel::PushReset() {
  // Only raises the question; nothing is forgotten until PushResetYes().
  SetActive(Confirm, true);
  Click();
}

void SettingsPanel::PushResetYes() {
  // Must come before the title's Start(), which picks the penguin again from the progress then
  // stored.
  ResetProgress(engine());
  // The title's penguin tells how far the game has been played: it goes back to the first one.
  if (auto* title = engine().FindObjectOfType<TitleManager>()) title->Start();
  SetActive(Confirm, false);
  Click();
}

void SettingsPanel::PushResetNo() {
  SetActive(Confirm, false);
  Click();
}

bool SettingsPanel::BackKey() {
  // False tells the caller that the key was not used here. An unset Window counts as closed.
  if (!Window || !Window->activeSelf()) return false;
  if (Confirm && Confirm->activeSelf()) {
    // Uses the buttons' own handlers, so the key clicks as they do. With both showing, the first
    // press hides Confirm, the second hides Window, and a third returns false.
    PushResetNo();
  } else {
    Close();
  }
  return true;
}

void RegisterSettingsPanel(engine::ComponentRegistry& registry) {
  // The strings are the names scene content uses; renaming a C++ member is harmless as long as its
  // string stays.
  registry.Add<SettingsPanel>("SettingsPanel")
      .Field("Window", &SettingsPanel::Window)
      .Field("Confirm", &SettingsPanel::Confirm)
      .Field("JaMark", &SettingsPanel::JaMark)
      .Field("EnMark", &SettingsPanel::EnMark)
      .Field("SeLevel", &SettingsPanel::SeLevel)
      .Field("BgmLevel", &SettingsPanel::BgmLevel)
      .Field("SeMuted", &SettingsPanel::SeMuted)
      .Field("BgmMuted", &SettingsPanel::BgmMuted)
      .Op("Open", &SettingsPanel::Open)
      .Op("Close", &SettingsPanel::Close)
      .Op("PushJapanese", &SettingsPanel::PushJapanese)
      .Op("PushEnglish", &SettingsPanel::PushEnglish)
      .Op("PushSeUp", &SettingsPanel::PushSeUp)
      .Op("PushSeDown", &SettingsPanel::PushSeDown)
      .Op("PushSeMute", &SettingsPanel::PushSeMute)
      .Op("PushBgmUp", &SettingsPanel::PushBgmUp)
      .Op("PushBgmDown", &SettingsPanel::PushBgmDown)
      .Op("PushBgmMute", &SettingsPanel::PushBgmMute)
      .Op("PushReset", &SettingsPanel::PushReset)
      .Op("PushResetYes", &SettingsPanel::PushResetYes)
      .Op("PushResetNo", &SettingsPanel::PushResetNo);
}

}  // namespace pomrit
