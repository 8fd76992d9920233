#pragma once
// Stage nine: a tree that tells short presses from long ones. A short press shakes it a little and
// drops one potato; after nineteen of them the tree is spent. A long press (held two seconds) shakes it
// hard, lets loose a rain of potatoes and stag beetles and brings the fish down, once. Tapping a potato
// ends the stage through the presenter on the potato object "ImageImo".

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_relay.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class GameManager;
class GameOverManager;

// The name the potato's presenter is found by, from every potato.
inline constexpr const char* kStage9ImoName = "ImageImo";

class Stage9 : public engine::Component {
 public:
  engine::ObjectRef ImageTree;
  engine::Template ImageImo;      // copied for each falling potato
  engine::Template ImageKwagata;  // copied for each stag beetle of the rain
  engine::ObjectRef ImageAzi;
  engine::ComponentRef<engine::Panel> canvas;  // the parent of every falling copy
  bool clear = false;                          // the tree is spent
  int Imocount = 0;                            // potatoes dropped by short presses
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;
  engine::ComponentRef<engine::PointerRelay> _EventTrigger;
  engine::RoutineHandle PressCorutine;
  bool isPressDown = false;
  float PressTime = 2;  // seconds a press is held to count as long

  void Awake() override;

  void PointerDown();
  // The press timer: marks the press, waits PressTime and, if the press is still held, makes it long.
  engine::Routine TimeForPointerDown();
  void PointerUp();

 private:
  void Rain();
  // A short press's potato lands on the ground and stays; the rain falls through and off the screen.
  enum class Fall { Landing, Through };
  // A copy of `original` under the canvas at (x, y), falling to `toY` while turning to `angle`.
  void Drop(const engine::Template& original, float x, float y, float toY, float angle, double seconds,
            Fall fall);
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
