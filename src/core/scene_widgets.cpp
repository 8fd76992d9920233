/*
 * Drives the small reactions of a stage scene: sliding a backdrop, pulsing an opacity, hiding an
 * object and closing a panel. The handlers are bound by name in RegisterSceneWidgets() and run on
 * a press, while the pulse advances by itself on every update. Button sounds go through the
 * scene's GameManager, and a missing one costs only the sound.
 */
#include "core/scene_widgets.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/image_tint.h"
#include "core/pop_up.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tween/runner.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr float kLeftViewX = 360;
constexpr float kRightViewX = -360;
constexpr double kPanSeconds = 0.3;
}  // namespace

void CameraController::Start() {
  Gscript = FindGameManager(engine(), &gamemanager);
}

void CameraController::PushRightButton() {
  // The right view is reached by sliding the backdrop left, so this button hides itself and brings
  // the left one back.
  Pan(kRightViewX, RightButton, LeftButton);
}

void CameraController::PushLeftButton() {
  Pan(kLeftViewX, LeftButton, RightButton);
}

void CameraController::Pan(float x, engine::ObjectRef& hide, engine::ObjectRef& show) {
  // Retries the lookup when Start() found no controller.
  if (!Gscript) Gscript = FindGameManager(engine(), &gamemanager);
  if (Gscript) Gscript->Sound(Sfx::Button);
  if (BackImage) anim::MoveLocalX(*BackImage, x, kPanSeconds).Play();
  // The buttons swap at once; only the one leading to the other view stays.
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
}

void Blinker::Start() {
  // An image wins over a text on the same object. With neither, the type stays TEXT and the unset
  // text handle leaves Update() with nothing to do.
  if (auto* own = GetComponent<engine::Image>()) {
    thisObjType = ObjType::IMAGE;
    image = own;
  } else if (auto* ownText = GetComponent<engine::Text>()) {
    thisObjType = ObjType::TEXT;
    text = ownText;
  }
}

void Blinker::Update() {
  if (thisObjType == ObjType::IMAGE && image) {
    image->color = GetAlphaColor(image->color);
  } else if (thisObjType == ObjType::TEXT && text) {
    text->color = GetAlphaColor(text->color);
  }
}

engine::Color Blinker::GetAlphaColor(engine::Color color) {
  // At the default speed of 5 the phase gains 25 radians a second, about four pulses.
  time += engine().time().deltaTime() * 5.0f * speed;
  // Maps the sine from -1..1 to 0..1, then to minAlpha..1: with minAlpha 0.2, a sine of 0 gives
  // 0.2 + 0.8 * 0.5 = 0.6.
  color.a = minAlpha + (1 - minAlpha) * (0.5f + 0.5f * std::sin(time));
  return color;
}

void AtariHscript::PushAtari() {
  if (AtariH) AtariH->SetActive(false);
}

void PanelCloser::Close() {
  if (auto* gm = FindGameManager(engine())) gm->Sound(Sfx::Button);
  ClosePopUp(panel, window);
}

void RegisterSceneWidgets(engine::ComponentRegistry& registry) {
  registry.Add<CameraController>("CameraController")
      .Field("RightButton", &CameraController::RightButton)
      .Field("LeftButton", &CameraController::LeftButton)
      .Field("BackImage", &CameraController::BackImage)
      .Op("PushRightButton", &CameraController::PushRightButton)
      .Op("PushLeftButton", &CameraController::PushLeftButton);
  registry.Add<Blinker>("Blinker").Field("speed", &Blinker::speed).Field("minAlpha", &Blinker::minAlpha);
  registry.Add<AtariHscript>("AtariHscript")
      .Field("AtariH", &AtariHscript::AtariH)
      .Op("PushAtari", &AtariHscript::PushAtari);
  registry.Add<PanelCloser>("PanelCloser")
      .Field("panel", &PanelCloser::panel)
      .Field("window", &PanelCloser::window)
      .Op("Close", &PanelCloser::Close);
}

}  // namespace pomrit
