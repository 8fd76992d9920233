#pragma once
// Stage twelve: a three-reel slot machine with a fish and a potato on each reel. Running reels flip
// every fifth frame; each reel's button stops it, or sets a stopped reel running again. Three fish
// bring the big fish out of a puff of smoke and clear the stage; three potatoes bring the big potato
// and end it; a mix does nothing.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"
#include "stages/stage_script.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage12 : public StageScript {
 public:
  engine::ObjectRef Azi, Imo;
  engine::Template SmokeTemplate;
  engine::ObjectRef GameLayer;
  engine::ObjectRef BoxAzi1, BoxImo1, BoxAzi2, BoxImo2, BoxAzi3, BoxImo3;
  engine::AudioClip BUTTONSE, SmokeSE;
  int frames = 0;                                                         // frames since the scene started
  bool reel1Stopped = false, reel2Stopped = false, reel3Stopped = false;  // reel k is stopped
  // Reel k's symbol: true is the fish, once the reel has flipped at least once.
  bool slot1 = false, slot2 = false, slot3 = false;
  engine::ComponentRef<engine::AudioSource> audioSource;

  // Only for the player's eye: what reel k's button shows while the reel stands (it starts it again).
  engine::ObjectRef Pressed1, Pressed2, Pressed3;

  void Start() override;
  void Update() override;
  void StopSlot1();
  void StopSlot2();
  void StopSlot3();
  void CheckSlot();

 private:
  void Stop(bool& stopped, bool& symbol, const engine::ObjectRef& pressed);
};

void RegisterStage12(engine::ComponentRegistry& registry);

}  // namespace pomrit
