#pragma once
// Stage seventeen: Lulumel at the piano. Each tap plays the next of four phrases while something slides
// across the stage (the potato, or on the third phrase the fish). The stage is won and lost by the scene
// content; this script only plays.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage17 : public engine::Component {
 public:
  engine::AudioClip Piano1, Piano2, Piano3, Piano4;
  engine::ObjectRef Azi, Imo, Lulumel1, Lulumel2;
  bool Renda = false;
  int PianoCode = 1;
  engine::ComponentRef<engine::AudioSource> audioSource;
  // One light a tune, lit while its tune plays, so the player sees the tunes go round and which one
  // brings the fish (optional).
  std::vector<engine::ObjectRef> Tunes;

  void Start() override;
  void TapLulumel();
};

void RegisterStage17(engine::ComponentRegistry& registry);

}  // namespace pomrit
