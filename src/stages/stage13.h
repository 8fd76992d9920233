#pragma once
// Stage thirteen: kanji pieces dropped on the fish radical. Each piece completes a kanji, and the
// creature it names pops out of a puff of smoke: the crocodile (鰐) and the clam (鯏) end the stage,
// the fish (鯵) clears it. Sits on the "GameManager" object, where the drop rules find it.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

class Stage13 : public engine::Component {
 public:
  engine::ObjectRef Azi, Wani, Asari;
  engine::Template SmokeTemplate;
  engine::ObjectRef GameLayer;
  engine::ObjectRef KanziRi, KanziGaku, KanziMairu;
  engine::AudioClip SmokeSE;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;
  engine::ComponentRef<GameOverManager> WaniOverscript, AsariOverscript;
  engine::ComponentRef<engine::AudioSource> audioSource;

  void Start() override;
  void F_Wani();
  void F_Asari();
  void F_Azi();

 private:
  enum class Outcome { Clear, WaniOver, AsariOver };
  // No guard: every piece dropped plays its own reveal and its own outcome.
  void Complete(const engine::ObjectRef& piece, const engine::ObjectRef& creature, Outcome outcome);
  void PlayPayoff(const engine::ObjectRef& creature);
  bool payoffPlayed_ = false;
};

void RegisterStage13(engine::ComponentRegistry& registry);

}  // namespace pomrit
