#include "stages/smoke_reveal.h"

#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace pomrit {

namespace anim = engine::anim;

engine::GameObject* SmokeReveal(const SmokePuff& puff, engine::GameObject* revealed, engine::Vec3 scale) {
  engine::GameObject* copy = nullptr;
  if (puff.smoke && puff.layer) {
    engine::Engine& engine = puff.layer->engine();
    copy = engine.Instantiate(puff.smoke, *puff.layer);
    if (copy) {
      copy->SetLocalPosition(kSmokePosition);
      copy->SetSiblingIndex(kSmokeSiblingIndex);
      // The puff swells a little while it lasts, so it reads as smoke rather than a sticker.
      const engine::Vec3 rest = copy->localScale();
      copy->SetLocalScale(rest * 0.7f);
      anim::ScaleTo(*copy, rest * 1.15f, kSmokeLife).Play();
      engine.Destroy(*copy, kSmokeLife);
    }
  }
  if (puff.source && puff.sound) puff.source->PlayOneShot(puff.sound);
  if (revealed) anim::ScaleTo(*revealed, scale, kRevealGrowth).Play();
  return copy;
}

}  // namespace pomrit
