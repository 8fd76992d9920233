/*
 * Finds the rewarded video through its interface, without naming a concrete class.
 */
#include "core/advert_ports.h"

#include "engine/engine.h"

namespace pomrit {

RewardedVideo* FindRewardedVideo(engine::Engine& engine) {
  return engine.FindObjectOfType<RewardedVideo>(true);
}

}  // namespace pomrit
