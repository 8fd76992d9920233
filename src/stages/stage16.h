#pragma once
// Stage sixteen: the refining machine. A bone or bone meal dropped on the intake booth comes out of the
// output booth as something else, chosen by the five-position knob; the fish is the goal, dust and the
// second fish end the game. Sits on the "GameManager" object, where the drop rules find it.

#include <string>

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

class Stage16 : public StageScript {
 public:
  engine::AudioClip DoorSE;
  engine::Template Azi, AziSCP, Tiri, Hone, HoneGona;
  engine::ObjectRef MiniHone, MiniHoneGona, TobiraRight, TobiraLeft;
  engine::ObjectRef ButtonRough, ButtonCoarse, Button1_1, ButtonFine, ButtonVeryfine;
  engine::ObjectRef ImageBack;
  // The presenters of the two losing products. A template is only a description here, never a live
  // object, so the presenters sit on scene objects of their own; a presenter on the copies instead
  // would hide its panel again when a later copy started.
  engine::ComponentRef<GameOverManager> TiriScript, AziSCPScript;
  // Covers the knob while the machine runs, so it looks as locked as it is (optional).
  engine::ObjectRef KnobLock;
  std::string ScpFlag = "1_1";
  bool ChangeFlag = false;
  engine::ComponentRef<engine::AudioSource> audioSource;

  void Start() override;

  // A label over the dial, 0 (rough) to 4 (very fine): the dial turns straight to it.
  void PushLabel(int position);
  void PushButtonRough();
  void PushButtonCoarse();
  void PushButton1_1();
  void PushButtonFine();
  void PushButtonVeryFine();

  void CheckHone();
  void CheckHoneGona();

 private:
  void Turn(engine::ObjectRef& shown, const char* setting, engine::ObjectRef& next);
  void Run(bool boneMeal);
  void Make(bool boneMeal);                        // t = 3 s: the product, by the setting
  void ComeOut(const engine::ObjectRef& product);  // t = 5.5 s
  void SetRunning(bool running);
  void PlayDoor();
};

void RegisterStage16(engine::ComponentRegistry& registry);

}  // namespace pomrit
