/*
 * Copies a smoke template under a layer, schedules the copy's removal and plays the sound.
 */
#include "stages/smoke_puff.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace pomrit {

namespace {
constexpr engine::Vec3 kPuffPlace{0, -150, 0};
// Third among the layer's children: above the backdrop and the scenery behind it.
constexpr int kPuffSiblingIndex = 2;
constexpr double kPuffLife = 0.5;
}  // namespace

engine::ObjectRef PuffSmoke(engine::Engine& engine, const engine::Template& smoke, const engine::ObjectRef& layer,
                            const engine::ComponentRef<engine::AudioSource>& source, const engine::AudioClip& sound) {
  engine::ObjectRef puff;
  // A missing template or layer skips only the picture; the sound below still plays and an empty
  // reference is returned.
  if (smoke && layer) {
    if (engine::GameObject* copy = engine.Instantiate(smoke, *layer)) {
      copy->SetLocalPosition(kPuffPlace);
      copy->SetSiblingIndex(kPuffSiblingIndex);
      // Removal is scheduled at creation, so a caller's reference is good only for that half
      // second.
      engine.Destroy(*copy, kPuffLife);
      puff = copy;
    }
  }
  if (source) source->PlayOneShot(sound);
  return puff;
}

}  // namespace pomrit
