#pragma once
// The title screen's settings: the language, the levels of the sound effects and of the music (each
// with a mute), and forgetting the progress behind a question. Every choice is stored and heard or
// seen at once.

#include "engine/component.h"
#include "engine/object_ref.h"
#include "frontend/player_settings.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class SettingsPanel : public engine::Component {
 public:
  // Set by the scene content.
  engine::ObjectRef Window;     // the panel, hidden until opened
  engine::ObjectRef Confirm;    // "really forget?", over the panel
  engine::ObjectRef JaMark;     // shown beside the language being played
  engine::ObjectRef EnMark;
  engine::ObjectRef SeLevel;    // a Text: the sound effects' step, 0 to 10
  engine::ObjectRef BgmLevel;   // a Text: the music's step
  engine::ObjectRef SeMuted;    // shown while the sound effects are muted
  engine::ObjectRef BgmMuted;   // shown while the music is muted

  void Awake() override;

  void Open();
  void Close();
  void PushJapanese();
  void PushEnglish();
  void PushSeUp();
  void PushSeDown();
  void PushSeMute();
  void PushBgmUp();
  void PushBgmDown();
  void PushBgmMute();
  void PushReset();         // asks first
  void PushResetYes();
  void PushResetNo();
  // The back key: the question closes first, then the panel. False when the panel is not open.
  bool BackKey();

 private:
  void Show();  // every control as the store has it
  void Click();
  void StepLevel(Channel channel, int by);
  void ToggleMute(Channel channel);
};

void RegisterSettingsPanel(engine::ComponentRegistry& registry);

}  // namespace pomrit
