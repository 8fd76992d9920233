#pragma once
// Stage eighteen: Tovali the gorilla. The banana is in the bar from the first frame; two dumbbells
// make Tovali strong enough to kick the fish down from the tree in four kicks, and the banana brings
// the potato out of a puff of smoke and ends the stage. Sits on the "GameManager" object, where the
// drop rules find it; the clear itself is the scene's (the fish, once it is down).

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

class GameManager;
class GameOverManager;
class ItemGet;

class Stage18 : public StageScript {
 public:
  engine::ObjectRef Azi, Imo, Banana, Danbelu, Danbelu2, Tovali1, Tovali2, Tovali3;
  // Optional, set by the scene content: the tree the fish sits in, which each kick shakes.
  engine::ObjectRef Trunk;
  engine::Template SmokeTemplate;
  engine::ObjectRef GameLayer;
  engine::AudioClip SmokeSE, KickSE;

  engine::ComponentRef<ItemGet> BananaScript;
  engine::ComponentRef<engine::AudioSource> audioSource;
  // 1 at start, 2 after the first dumbbell, 3 after the second.
  int TovaliFlag = 1;
  bool bananaF = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void HitTovali();
  void HitBanana();

 private:
  void Kick(float y);
};

void RegisterStage18(engine::ComponentRegistry& registry);

}  // namespace pomrit
