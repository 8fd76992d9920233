/*
 * Keeps one fader per engine and runs scene changes as routines on it. Each routine holds its own
 * phase and clock, while the cover, running_ and darkening_ are shared by all that run at once.
 * SetOpacity reads running_ to decide whether the cover is active, so the count has to be changed
 * before it is called.
 */
#include "frontend/scene_fader.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "frontend/content_wait.h"

namespace pomrit {

namespace {
engine::ComponentRef<SceneFader>& Cached() {
  static engine::ComponentRef<SceneFader> fader;
  return fader;
}

float Ratio(double t, double interval) {
  // An interval of zero counts as complete, which also avoids dividing by zero.
  if (interval <= 0) return 1.0f;
  return static_cast<float>(std::clamp(t / interval, 0.0, 1.0));
}
}  // namespace

SceneFader* SceneFader::Find(engine::Engine& engine) {
  // The cached fader may belong to another engine (tests run several in one process).
  if (SceneFader* fader = Cached().get(); fader && &fader->engine() == &engine) return fader;
  Cached() = engine.FindObjectOfType<SceneFader>();
  return Cached().get();
}

void SceneFader::Awake() {
  // Find returns the fader already cached for this engine, so a later copy sees another one here
  // and leaves before it builds a cover.
  if (Find(engine()) != this) {
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  BuildCover();
  if (engine().config().arrival) gameObject().AddComponent<ContentWait>();
}

void SceneFader::OnDestroy() {
  // A copy that removes itself must not clear the reference to the fader that stays.
  if (Cached().get() == this) Cached() = nullptr;
}

void SceneFader::BuildCover() {
  engine::GameObject& cover = engine().CreateObject("FadeCover", &gameObject());
  cover.SetRectSize({engine::kCanvasWidth, engine::kCanvasHeight});
  auto& panel = cover.AddComponent<engine::Panel>();
  panel.order = kCoverOrder;
  auto& image = cover.AddComponent<engine::Image>();
  image.sprite = "rect";
  image.raycastTarget = false;  // the cover never takes a tap
  image.color = fadeColor;
  image.color.a = 0;
  cover.SetActive(false);
  cover_ = cover;
}

void SceneFader::SetOpacity(float opacity) {
  opacity_ = opacity;
  if (auto* cover = cover_.get()) {
    cover->SetActive(running_ > 0);
    if (auto* image = cover->GetComponent<engine::Image>()) {
      image->color = fadeColor;
      // Opacity is relative to the colour's own alpha: with an alpha of 0.8, half way is 0.4.
      image->color.a = fadeColor.a * opacity;
    }
  }
}

void SceneFader::Request(std::string scene, float interval) {
  StartRoutine(Transition(std::move(scene), interval));
}

engine::Routine SceneFader::Transition(std::string scene, float interval) {
  enum class Phase { Begin, Out, In };
  return [this, scene = std::move(scene), interval, phase = Phase::Begin, t = 0.0]() mutable {
    if (phase == Phase::Begin) {
      // Checked on the routine's first run, not when it is created. The name is listed only until
      // its scene loads, so a request made during the brightening runs in full.
      if (std::find(darkening_.begin(), darkening_.end(), scene) != darkening_.end()) {
        return engine::Wait::Done();
      }
      darkening_.push_back(scene);
      ++running_;
      phase = Phase::Out;
      // The window makes the scene's pictures while the cover darkens.
      engine().AnnounceScene(scene);
    }
    const double dt = engine().time().deltaTime();
    if (phase == Phase::Out) {
      // With an interval of 0.5 and frames of 0.25 s the cover is drawn at 0, 0.5 and 1, and the
      // fourth run loads the scene.
      if (t <= interval) {
        SetOpacity(Ratio(t, interval));
        t += dt;
        return engine::Wait::Frame();
      }
      // A long frame can carry t past the interval before full cover was drawn, so it is set here
      // ahead of the load.
      SetOpacity(1);
      darkening_.erase(std::find(darkening_.begin(), darkening_.end(), scene));
      engine().LoadScene(scene);
      phase = Phase::In;
      t = 0;
    }
    // The scene's content is still on its way (ContentWait says so): the cover stays closed.
    if (engine().sceneWaiting()) return engine::Wait::Frame();
    // t does not advance during a wait, so the brightening still starts from full cover.
    if (t <= interval) {
      SetOpacity(1 - Ratio(t, interval));
      t += dt;
      return engine::Wait::Frame();
    }
    --running_;
    // The count is already lowered, so the last transition to end switches the cover off; an
    // earlier one leaves the opacity to those still running.
    SetOpacity(running_ > 0 ? opacity_ : 0);
    return engine::Wait::Done();
  };
}

void RegisterSceneFader(engine::ComponentRegistry& registry) {
  registry.Add<SceneFader>("SceneFader").Field("fadeColor", &SceneFader::fadeColor);
}

}  // namespace pomrit
