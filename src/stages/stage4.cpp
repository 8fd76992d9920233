/*
 * A drop of ItemKeyTrue on Kinko ends in Stage4Clear, which sounds the opening and hides the
 * closed safe, without asking for the stage's clear itself.
 */
#include "stages/stage4.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"

namespace pomrit {

void Stage4Part::Stage4Clear() {
  gm().Sound(Sfx::OpenKey);
  // An empty reference skips this step alone; the sound is requested either way.
  if (Stage4Kinko) Stage4Kinko->SetActive(false);
}

namespace {
void KeyOnSafe(const DropContext& drop) {
  drop.gm.Part<Stage4Part>().Stage4Clear();
}
}  // namespace

void RegisterStage4(engine::ComponentRegistry& registry) {
  BindStagePart<Stage4Part>(registry)
      .Field("Stage4Kinko", &Stage4Part::Stage4Kinko)
      .Op("Stage4Clear", &Stage4Part::Stage4Clear);
  AddDropRule(registry, {"ItemKeyTrue", "Kinko", "", "KeyOnSafe"}, &KeyOnSafe);
}

}  // namespace pomrit
