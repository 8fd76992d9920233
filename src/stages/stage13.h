#pragma once
// Stage thirteen: kanji pieces dropped on the fish radical. Each piece completes a kanji, and the
// creature it names pops out of a puff of smoke: the crocodile (鰐) and the clam (鯏) end the stage,
// the fish (鯵) clears it. Sits on the "GameManager" object, where the drop rules find it.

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

class Stage13 : public StageScript {
 public:
  engine::ObjectRef Azi, Wani, Asari;
  engine::Template SmokeTemplate;
  engine::ObjectRef GameLayer;
  engine::ObjectRef KanziRi, KanziGaku, KanziMairu;
  engine::AudioClip SmokeSE;
  engine::ComponentRef<engine::AudioSource> audioSource;

  void Start() override;
  void F_Wani();
  void F_Asari();
  void F_Azi();

 private:
  // The completed kanji, and its creature out of a puff of smoke.
  void Reveal(const engine::ObjectRef& piece, const engine::ObjectRef& creature);
};

void RegisterStage13(engine::ComponentRegistry& registry);

}  // namespace pomrit
