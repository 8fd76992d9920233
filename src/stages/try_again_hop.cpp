/*
 * Builds one timeline that brings an object up, hops it and fades it out, overlapping the steps by
 * their start times, with a flag raised throughout.
 */
#include "stages/try_again_hop.h"

#include "core/game_manager.h"
#include "core/image_tint.h"
#include "engine/anim/anim.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kRiseSeconds = 1;
constexpr double kHopSeconds = 2;
constexpr float kHopPower = 100;
constexpr int kHops = 2;
constexpr double kFadeOutSeconds = 1;
}  // namespace

void TryAgainHop(GameManager& gm, engine::GameObject& penguin, const HopPlace& place, bool& busy) {
  // Set but not tested here: the caller checks it before calling.
  busy = true;
  const float z = penguin.localPosition().z;
  penguin.SetLocalPosition({place.x, place.fromY, z});
  SetImageWhite(penguin, 0);
  penguin.SetActive(true);
  // The hops run from second 1 to 3, so a smaller fadeOutAt fades in mid-hop; with 3, `busy` falls
  // at 4.
  anim::Sequence(gm)
      .Join(Fade(penguin, 1, kRiseSeconds))
      .Join(anim::MoveLocalY(penguin, place.toY, kRiseSeconds, tween::Ease::OutCubic))
      .Insert(kRiseSeconds, anim::Jump(penguin, {place.x, place.landY, z}, kHopPower, kHops, kHopSeconds,
                                       tween::Ease::OutCubic))
      .Insert(place.fadeOutAt, Fade(penguin, 0, kFadeOutSeconds))
      .InsertDelayedCall(place.fadeOutAt, kFadeOutSeconds, [&busy] { busy = false; });
}

}  // namespace pomrit
