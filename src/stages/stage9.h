#pragma once
// Stage nine: a tree that tells short presses from long ones. A short press shakes it a little and
// drops one potato; after nineteen of them the tree is spent. A long press (held two seconds) shakes it
// hard, lets loose a rain of potatoes and stag beetles and brings the fish down, once. Tapping a potato
// ends the stage through the presenter on the potato object "ImageImo".

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_relay.h"
#include "stages/stage_script.h"
#include "tween/handle.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

// The name the potato's presenter is found by, from every potato.
inline constexpr const char* kStage9ImoName = "ImageImo";

class Stage9 : public StageScript {
 public:
  engine::ObjectRef ImageTree;
  engine::Template ImageImo;      // copied for each falling potato
  engine::Template ImageKwagata;  // copied for each stag beetle of the rain
  engine::ObjectRef ImageAzi;
  engine::ComponentRef<engine::Panel> canvas;  // the parent of every falling copy
  bool clear = false;                          // the tree is spent
  int Imocount = 0;                            // potatoes dropped by short presses
  engine::ComponentRef<engine::PointerRelay> _EventTrigger;
  engine::RoutineHandle PressCorutine;
  bool isPressDown = false;
  float PressTime = 2;  // seconds a press is held to count as long
  // What the tree shows of itself, all optional: a ring that fills while a press is held, so holding
  // visibly leads somewhere; the leaves, which wither once the tree is spent; and the note that a
  // tree emptied by short presses only comes back with a retry.
  engine::ObjectRef HoldRing;
  engine::ComponentRef<engine::Image> Leaves;
  engine::ObjectRef SpentNote;

  void Awake() override;

  void PointerDown();
  // The press timer: marks the press, waits PressTime and, if the press is still held, makes it long.
  engine::Routine TimeForPointerDown();
  void PointerUp();

 private:
  void Rain();
  void Shake(float strength, double seconds, int vibrato);
  void ShowHold();
  void HideHold();
  void ShowSpent(bool noFish);
  // A short press's potato lands on the ground and stays; the rain falls through and off the screen.
  enum class Fall { Landing, Through };
  // A copy of `original` under the canvas at (x, y), falling to `toY` while turning to `angle`.
  void Drop(const engine::Template& original, float x, float y, float toY, float angle, double seconds,
            Fall fall);

  tween::Handle holdGrow_;
  tween::Handle shake_;
};

class Stage9Imo : public engine::Component {
 public:
  engine::ObjectRef ImageImo;
  engine::ComponentRef<GameOverManager> ImoScript;

  void Start() override;
  void Gameover();
};

void RegisterStage9(engine::ComponentRegistry& registry);

}  // namespace pomrit
