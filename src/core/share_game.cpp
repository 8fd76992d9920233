/*
 * Passes the fixed text and the ShareUrl setting to the share service.
 */
#include "core/share_game.h"

#include "engine/engine.h"
#include "engine/services.h"

namespace pomrit {

void ShareGame(engine::Engine& engine) {
  engine.services().Share(kShareText, engine.Setting("ShareUrl"));
}

}  // namespace pomrit
