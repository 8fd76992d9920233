/*
 * Looks the shell up by type on each call and caches nothing.
 */
#include "core/stage_shell.h"

#include "engine/engine.h"

namespace pomrit {

StageShell* FindStageShell(engine::Engine& engine) {
  return engine.FindObjectOfType<StageShell>(true);
}

}  // namespace pomrit
