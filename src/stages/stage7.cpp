#include "stages/stage7.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"

namespace pomrit {

void Stage7Part::Stage7UIbutton() {
  gm().GetSound("GETSE");
  if (Stage7UIButton) Stage7UIButton->SetActive(true);
}

namespace {
void ButtonOnSlot(const DropContext& drop) {
  drop.gm.Part<Stage7Part>().Stage7UIbutton();
}
}  // namespace

void RegisterStage7(engine::ComponentRegistry& registry) {
  BindStagePart<Stage7Part>(registry)
      .Field("Stage7UIButton", &Stage7Part::Stage7UIButton)
      .Op("Stage7UIbutton", &Stage7Part::Stage7UIbutton);
  RegisterDropAction("ButtonOnSlot", &ButtonOnSlot);
}

}  // namespace pomrit
