#pragma once
// Animations of scene objects, on the engine's runner (engine.tweens()).
//
// The shortcuts build tweens that are not playing yet: put them in a timeline, or Play them. Each is
// linked to the object (or image) it moves, and every timeline and delayed call to the object or
// component that scheduled it, so once that is destroyed (its scene left included) nothing of it runs
// again and nothing touches it.
//
//   anim::MoveLocalX(obj, -360, 0.3).Play();
//   anim::Sequence(*this)
//       .OnStart([this] { ... })
//       .Join(anim::MoveLocalY(penguin, 145, 2, tween::Ease::OutCubic))
//       .InsertDelayedCall(0, 1, [this] { GameClear(); });
//   anim::DelayedCall(*this, 1.4, [this] { ShowClearPanel(); });
//
// Timing rules and easings are those of the library (docs/tween.md); the default easing is out-quad.

#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/image.h"
#include "tween/runner.h"
#include "tween/tween.h"

namespace engine {
class Engine;
}

namespace engine::anim {

using tween::Ease;

// A tween of one object (or image) that knows where that object plays, so a call names the object once:
// anim::ScaleTo(window, {1, 1, 1}, 0.2).Play(). It is still a plain tween for timelines.
class ObjectTween : public tween::Tween {
 public:
  ObjectTween(Engine& engine, tween::Tween tween) : tween::Tween(std::move(tween)), engine_(&engine) {}
  // Plays on the runner of the object's engine.
  tween::Handle Play() &&;

 private:
  Engine* engine_;
};

// Alive until the object's (or component's) destruction takes effect.
tween::Owner OwnerOf(GameObject& object);
tween::Owner OwnerOf(Component& component);

ObjectTween MoveLocalX(GameObject& object, float x, double duration, Ease ease = tween::kDefaultEase);
ObjectTween MoveLocalY(GameObject& object, float y, double duration, Ease ease = tween::kDefaultEase);
ObjectTween MoveLocal(GameObject& object, Vec3 to, double duration, Ease ease = tween::kDefaultEase);
ObjectTween ScaleTo(GameObject& object, Vec3 to, double duration, Ease ease = tween::kDefaultEase);
// Local Euler angles in degrees, each axis the short way round.
ObjectTween RotateTo(GameObject& object, Vec3 euler, double duration, Ease ease = tween::kDefaultEase);
// Only the alpha of the image's colour.
ObjectTween FadeImage(Image& image, float alpha, double duration, Ease ease = tween::kDefaultEase);
// To a local position with `numJumps` hops of `power` on the way.
ObjectTween Jump(GameObject& object, Vec3 end, float power, int numJumps, double duration,
                 Ease ease = tween::kDefaultEase);
ObjectTween PunchPosition(GameObject& object, Vec3 punch, double duration, int vibrato = 10,
                          float elasticity = 1, bool snapping = false);
ObjectTween PunchRotation(GameObject& object, Vec3 punch, double duration, int vibrato = 10,
                          float elasticity = 1);
// Catmull-Rom through local points, full 3D, `resolution` pieces per segment, at constant speed.
ObjectTween LocalPath(GameObject& object, std::vector<Vec3> points, double duration, int resolution = 10,
                      Ease ease = tween::kDefaultEase);

// Plays on the runner of the object's engine.
tween::Handle Play(GameObject& object, tween::Tween tween);
tween::Handle Play(Engine& engine, tween::Tween tween);

// A timeline owned by the object or component that runs it; fill it now, it starts on the next update.
tween::Timeline Sequence(GameObject& owner);
tween::Timeline Sequence(Component& owner);

// Runs `fn` after `delay` seconds of game time, unless the owner is gone by then.
tween::Handle DelayedCall(GameObject& owner, double delay, std::function<void()> fn);
tween::Handle DelayedCall(Component& owner, double delay, std::function<void()> fn);

// Every animation of the game: with `complete`, each tween first jumps to its end value; callbacks and
// delayed calls not yet run are dropped either way.
void KillAll(Engine& engine, bool complete);

}  // namespace engine::anim
