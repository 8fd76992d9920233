#pragma once
// Small pieces that stage scenes reuse: two-view panning, a pulsing hint, a hit zone that hides and
// the close control of a panel.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui/panel.h"

namespace engine {
class ComponentRegistry;
class Image;
class Text;
}  // namespace engine

namespace pomrit {

class GameManager;

// Two arrow buttons pan a wide backdrop between its left view (x 360) and its right view (x -360).
class CameraController : public engine::Component {
 public:
  engine::ObjectRef RightButton;
  engine::ObjectRef LeftButton;
  engine::ObjectRef BackImage;
  engine::ObjectRef gamemanager;
  engine::ComponentRef<GameManager> Gscript;

  void Start() override;
  void PushRightButton();
  void PushLeftButton();

 private:
  void Pan(float x, engine::ObjectRef& hide, engine::ObjectRef& show);
};

enum class ObjType { TEXT = 0, IMAGE = 1 };

// Pulses the opacity of the object's image (or else its text).
class Blinker : public engine::Component {
 public:
  float speed = 5;
  // The lowest opacity of the pulse; 0 fades it out completely at every beat.
  float minAlpha = 0;
  engine::ComponentRef<engine::Text> text;
  engine::ComponentRef<engine::Image> image;
  float time = 0;
  ObjType thisObjType = ObjType::TEXT;

  void Start() override;
  void Update() override;
  engine::Color GetAlphaColor(engine::Color color);
};

// Hides a hit zone once its control is tapped.
class AtariHscript : public engine::Component {
 public:
  engine::ObjectRef AtariH;
  void PushAtari();
};

// The close control of a panel: hides it and folds its window back to scale 0, so that the next
// opening pops up again from nothing.
class PanelCloser : public engine::Component {
 public:
  engine::ComponentRef<engine::Panel> panel;
  engine::ObjectRef window;
  void Close();
};

void RegisterSceneWidgets(engine::ComponentRegistry& registry);

}  // namespace pomrit
