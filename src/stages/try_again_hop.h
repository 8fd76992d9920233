#pragma once
// The penguin called with nothing for it (stages two and eight): it fades in rising a little, hops
// twice on the spot, fades out, and may be called again only once it has gone.

#include "engine/game_object.h"

namespace pomrit {

class GameManager;

struct HopPlace {
  float x;           // where it comes up
  float fromY;       // the height it rises from
  float toY;         // the height it rises to
  float landY;       // where its two hops end
  double fadeOutAt;  // seconds from the call to the start of its one-second fade-out
};

// Raises `busy` for the visit and lowers it when the penguin has faded out. The timeline belongs to
// the controller, like the part that holds `busy`: leaving the stage drops both together.
void TryAgainHop(GameManager& gm, engine::GameObject& penguin, const HopPlace& place, bool& busy);

}  // namespace pomrit
