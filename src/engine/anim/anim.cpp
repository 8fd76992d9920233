/*
 * Turns requests to move, scale, turn or fade into tweens that drive an object's transform or an
 * image's alpha. Each builder wraps a handle to its target in a getter and a setter, and adds an
 * owner check built on the same kind of handle. The result also carries the target's engine, whose
 * runner receives it when Play is called. Until it is played or put in a timeline, nothing moves.
 */
#include "engine/anim/anim.h"

#include <utility>

#include "engine/engine.h"
#include "engine/object_ref.h"

namespace engine::anim {

namespace {

// The tween library has its own Vec3, so vectors are copied field by field on the way in and out.
tween::Vec3 ToTween(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 FromTween(tween::Vec3 v) {
  return {v.x, v.y, v.z};
}

// The getters and setters hold safe handles, so even a stray call after a destruction does nothing.
tween::Getter<tween::Vec3> Read(const ObjectRef& ref, Vec3 (GameObject::*get)() const) {
  // Captured by value, because the closure outlives this call. A destroyed object reads as a
  // default vector.
  return [ref, get] {
    const GameObject* o = ref.get();
    return o ? ToTween((o->*get)()) : tween::Vec3{};
  };
}
tween::Setter<tween::Vec3> Write(const ObjectRef& ref, void (GameObject::*set)(Vec3)) {
  return [ref, set](tween::Vec3 v) {
    if (GameObject* o = ref.get()) (o->*set)(FromTween(v));
  };
}

tween::Getter<tween::Vec3> ReadPosition(const ObjectRef& ref) {
  return Read(ref, &GameObject::localPosition);
}
tween::Setter<tween::Vec3> WritePosition(const ObjectRef& ref) {
  return Write(ref, &GameObject::SetLocalPosition);
}
tween::Getter<tween::Vec3> ReadRotation(const ObjectRef& ref) {
  return Read(ref, &GameObject::localEulerAngles);
}
tween::Setter<tween::Vec3> WriteRotation(const ObjectRef& ref) {
  return Write(ref, &GameObject::SetLocalEulerAngles);
}

// One axis of the local position; the others are left to whatever else moves them.
tween::Tween MoveAxis(GameObject& object, float Vec3::*axis, float to, double duration, Ease ease) {
  const ObjectRef ref(object);
  auto get = [ref, axis] {
    const GameObject* o = ref.get();
    return o ? o->localPosition().*axis : 0.0f;
  };
  auto set = [ref, axis](float v) {
    if (GameObject* o = ref.get()) {
      // The whole position is read afresh on each write, so an X and a Y tween can share an
      // object: at (10, 20, 0), writing x = 50 gives (50, 20, 0) and keeps what the Y tween last
      // wrote.
      Vec3 p = o->localPosition();
      p.*axis = v;
      o->SetLocalPosition(p);
    }
  };
  return tween::To(std::move(get), std::move(set), to, duration).SetEase(ease).SetOwner(OwnerOf(object));
}

}  // namespace

// The check holds a handle, not the object itself, so it can still be asked after the destruction
// and then answers false.
tween::Owner OwnerOf(GameObject& object) {
  const ObjectRef ref(object);
  return tween::Owner(std::function<bool()>([ref] { return static_cast<bool>(ref); }));
}

// Follows the component rather than its object: removing the component alone ends what it owns,
// even if the object lives on.
tween::Owner OwnerOf(Component& component) {
  const ComponentRef<Component> ref(component);
  return tween::Owner(std::function<bool()>([ref] { return static_cast<bool>(ref); }));
}

ObjectTween MoveLocalX(GameObject& object, float x, double duration, Ease ease) {
  return ObjectTween(object.engine(), MoveAxis(object, &Vec3::x, x, duration, ease));
}

ObjectTween MoveLocalY(GameObject& object, float y, double duration, Ease ease) {
  return ObjectTween(object.engine(), MoveAxis(object, &Vec3::y, y, duration, ease));
}

// Each step writes all three axes, so it overwrites any MoveLocalX or MoveLocalY running on the
// same object.
ObjectTween MoveLocal(GameObject& object, Vec3 to, double duration, Ease ease) {
  const ObjectRef ref(object);
  return ObjectTween(object.engine(), tween::To(ReadPosition(ref), WritePosition(ref), ToTween(to), duration)
                                          .SetEase(ease)
                                          .SetOwner(OwnerOf(object)));
}

ObjectTween ScaleTo(GameObject& object, Vec3 to, double duration, Ease ease) {
  const ObjectRef ref(object);
  return ObjectTween(object.engine(), tween::To(Read(ref, &GameObject::localScale),
                                                Write(ref, &GameObject::SetLocalScale), ToTween(to), duration)
                                          .SetEase(ease)
                                          .SetOwner(OwnerOf(object)));
}

// Uses the library's RotateTo, not To, for the short way round: from 350 to 10 degrees it turns 20
// forward, where plain interpolation would go 340 back.
ObjectTween RotateTo(GameObject& object, Vec3 euler, double duration, Ease ease) {
  const ObjectRef ref(object);
  return ObjectTween(object.engine(),
                     tween::RotateTo(ReadRotation(ref), WriteRotation(ref), ToTween(euler), duration)
                         .SetEase(ease)
                         .SetOwner(OwnerOf(object)));
}

// Owned by the image, not its object. Only alpha is written, so changes made elsewhere to red,
// green and blue survive the fade.
ObjectTween FadeImage(Image& image, float alpha, double duration, Ease ease) {
  const ComponentRef<Image> ref(image);
  auto get = [ref] {
    const Image* i = ref.get();
    return i ? i->color.a : 0.0f;
  };
  auto set = [ref](float a) {
    if (Image* i = ref.get()) i->color.a = a;
  };
  return ObjectTween(
      image.engine(),
      tween::To(std::move(get), std::move(set), alpha, duration).SetEase(ease).SetOwner(OwnerOf(image)));
}

ObjectTween Jump(GameObject& object, Vec3 end, float power, int numJumps, double duration, Ease ease) {
  const ObjectRef ref(object);
  return ObjectTween(object.engine(), tween::Jump(ReadPosition(ref), WritePosition(ref), ToTween(end), power,
                                                  numJumps, duration)
                                          .SetEase(ease)
                                          .SetOwner(OwnerOf(object)));
}

// Takes no ease, unlike the moves; vibrato and elasticity are passed on to shape the motion.
ObjectTween PunchPosition(GameObject& object, Vec3 punch, double duration, int vibrato, float elasticity,
                          bool snapping) {
  const ObjectRef ref(object);
  return ObjectTween(object.engine(), tween::Punch(ReadPosition(ref), WritePosition(ref), ToTween(punch),
                                                   duration, vibrato, elasticity, snapping)
                                          .SetOwner(OwnerOf(object)));
}

ObjectTween PunchRotation(GameObject& object, Vec3 punch, double duration, int vibrato, float elasticity) {
  const ObjectRef ref(object);
  // The final false is snapping, which callers can choose only for position punches.
  return ObjectTween(object.engine(), tween::Punch(ReadRotation(ref), WriteRotation(ref), ToTween(punch),
                                                   duration, vibrato, elasticity, false)
                                          .SetOwner(OwnerOf(object)));
}

ObjectTween LocalPath(GameObject& object, std::vector<Vec3> points, double duration, int resolution,
                      Ease ease) {
  const ObjectRef ref(object);
  std::vector<tween::Vec3> path;
  path.reserve(points.size());
  for (const Vec3& p : points) path.push_back(ToTween(p));
  return ObjectTween(object.engine(),
                     tween::Path(ReadPosition(ref), WritePosition(ref), std::move(path), duration, resolution)
                         .SetEase(ease)
                         .SetOwner(OwnerOf(object)));
}

// Needs an rvalue because the tween's contents are handed to the runner: call it on a fresh
// result, or std::move a named one and do not play it again.
tween::Handle ObjectTween::Play() && {
  return engine_->tweens().Play(std::move(*this));
}

tween::Handle Play(GameObject& object, tween::Tween tween) {
  return Play(object.engine(), std::move(tween));
}

tween::Handle Play(Engine& engine, tween::Tween tween) {
  return engine.tweens().Play(std::move(tween));
}

tween::Timeline Sequence(GameObject& owner) {
  return owner.engine().tweens().Sequence(OwnerOf(owner));
}

tween::Timeline Sequence(Component& owner) {
  return owner.engine().tweens().Sequence(OwnerOf(owner));
}

tween::Handle DelayedCall(GameObject& owner, double delay, std::function<void()> fn) {
  return owner.engine().tweens().DelayedCall(delay, std::move(fn), OwnerOf(owner));
}

// A callback that captures a component should use this overload: with the object as owner, it
// could still run after the component alone was removed.
tween::Handle DelayedCall(Component& owner, double delay, std::function<void()> fn) {
  return owner.engine().tweens().DelayedCall(delay, std::move(fn), OwnerOf(owner));
}

// Takes no owner, so it also ends animations that other objects started on this engine.
void KillAll(Engine& engine, bool complete) {
  engine.tweens().KillAll(complete);
}

}  // namespace engine::anim
