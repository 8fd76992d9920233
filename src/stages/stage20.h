#pragma once
// Stage twenty, the last: every tap on the can throws a fish in an arc of its own to the penguin, every
// tenth fish makes the penguin bigger, and after the 202nd the screen goes white and the game moves on
// to the clear scene. No items, no controller, no game over: the script plays its own sounds, keeps its
// own count and changes scene itself.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage20 : public engine::Component {
 public:
  engine::ObjectRef Kan;
  engine::ObjectRef Penguin;
  engine::Template Azi;
  engine::ObjectRef ImageBack;
  engine::ObjectRef Panel;
  engine::AudioClip GetSE;

  engine::ComponentRef<engine::AudioSource> audioSource;
  // Fish landed so far.
  int Pen_Score = 0;
  // The penguin's size, grown in single-precision steps of 0.1.
  float PenX = 0.5f;
  float PenY = 0.5f;
  // Set by the 201st landing; the next landing starts the ending.
  bool ClearFlag = false;

  void Start() override;

  void TapKan();
  void CheckPenguin();

 private:
  void Land(const engine::ObjectRef& fish);
  void Ending();

  // Several fish may land after the flag; only the first of them fades out and leaves.
  bool ending_ = false;
};

void RegisterStage20(engine::ComponentRegistry& registry);

}  // namespace pomrit
