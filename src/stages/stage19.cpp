#include "stages/stage19.h"

#include "core/drop_rules.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"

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

namespace {

// The stage's script sits beside the controller, on the "GameManager" object.
void DigitBox1(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber1(drop.rule.digit);
}

void DigitBox2(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber2(drop.rule.digit);
}

void DigitBox3(const DropContext& drop) {
  if (auto* s = drop.owner.GetComponent<Stage19>()) s->HitNumber3(drop.rule.digit);
}

}  // namespace

void RegisterStage19(engine::ComponentRegistry& registry) {
  registry.Add<Stage19>("Stage19")
      .Op("HitNumber1", &Stage19::HitNumber1)
      .Op("HitNumber2", &Stage19::HitNumber2)
      .Op("HitNumber3", &Stage19::HitNumber3);
  RegisterDropAction("DigitBox1", &DigitBox1);
  RegisterDropAction("DigitBox2", &DigitBox2);
  RegisterDropAction("DigitBox3", &DigitBox3);
}

}  // namespace pomrit
