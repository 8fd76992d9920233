#pragma once
// The credits: two developers, each with a button to their profile page, a way back to the title, and
// a character that says one of three lines each time it is tapped, in turn. While a line plays the
// character ignores taps; how long it stays busy is fixed per line, not the clip's length.
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine

namespace pomrit {

class KaihatuScript : public engine::Component {
 public:
  // Set by the scene content.
  engine::AudioClip ButtonSE;
  engine::AudioClip Zemmo1_1;
  engine::AudioClip Zemmo1_2;
  engine::AudioClip Zemmo1_3;
  // Optional: what each line says, one object per line, shown while that line is busy.
  std::vector<engine::ObjectRef> lineBubbles;

  // A line is playing: taps on the character are ignored until its busy time is over.
  bool lineBusy = false;
  // The line the next accepted tap plays, 1 to 3.
  int nextLine = 1;

  void Awake() override;

  void VelmoButton();
  void QuarinButton();
  void BackButton();
  void CallZemmo1();

 private:
  void ShowBubble(int line);
  void OpenProfile(const char* setting);
  engine::ComponentRef<engine::AudioSource> audio;
  std::optional<double> profileOpenedAt_;  // unscaled game time of the last page opened
};

void RegisterKaihatuScript(engine::ComponentRegistry& registry);

}  // namespace pomrit
