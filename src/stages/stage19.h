#pragma once
// Stage nineteen: a three-box number lock. Sits on the "GameManager" object, where the drop rules
// find it. For now a digit dropped on a box is only stored; the lids, marks and outcome come with the
// stage.

#include <string>

#include "engine/component.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage19 : public engine::Component {
 public:
  // The digit each box holds, "0" to "9"; empty while the box is empty.
  std::string SEIKAI_NUMBER1, SEIKAI_NUMBER2, SEIKAI_NUMBER3;

  void HitNumber1(int digit);
  void HitNumber2(int digit);
  void HitNumber3(int digit);
};

void RegisterStage19(engine::ComponentRegistry& registry);

}  // namespace pomrit
