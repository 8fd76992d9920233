#pragma once
// Small pieces that stage scenes reuse: two-view panning, a pulsing hint and a hit zone that hides.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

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

void RegisterSceneWidgets(engine::ComponentRegistry& registry);

}  // namespace pomrit
