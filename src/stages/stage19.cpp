#include "stages/stage19.h"

#include "engine/component_registry.h"

namespace pomrit {

void Stage19::HitNumber1(int digit) {
  SEIKAI_NUMBER1 = std::to_string(digit);
}
void Stage19::HitNumber2(int digit) {
  SEIKAI_NUMBER2 = std::to_string(digit);
}
void Stage19::HitNumber3(int digit) {
  SEIKAI_NUMBER3 = std::to_string(digit);
}

void RegisterStage19(engine::ComponentRegistry& registry) {
  registry.Add<Stage19>("Stage19")
      .Op("HitNumber1", &Stage19::HitNumber1)
      .Op("HitNumber2", &Stage19::HitNumber2)
      .Op("HitNumber3", &Stage19::HitNumber3);
}

}  // namespace pomrit
