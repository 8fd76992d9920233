#include "stages/stage16.h"

#include "engine/component_registry.h"

namespace pomrit {

namespace {
void Intake(bool& busy, engine::ObjectRef& picture) {
  busy = true;
  if (picture) picture->SetActive(true);
}
}  // namespace

void Stage16::CheckHone() {
  Intake(ChangeFlag, MiniHone);
}
void Stage16::CheckHoneGona() {
  Intake(ChangeFlag, MiniHoneGona);
}

void RegisterStage16(engine::ComponentRegistry& registry) {
  registry.Add<Stage16>("Stage16")
      .Field("MiniHone", &Stage16::MiniHone)
      .Field("MiniHoneGona", &Stage16::MiniHoneGona)
      .Op("CheckHone", &Stage16::CheckHone)
      .Op("CheckHoneGona", &Stage16::CheckHoneGona);
}

}  // namespace pomrit
