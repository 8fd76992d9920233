#pragma once
// Stage sixteen: the refining machine. Sits on the "GameManager" object, where the drop rules find it.
// For now a run only marks the machine busy and shows what went in; the run itself comes with the stage.

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage16 : public engine::Component {
 public:
  engine::ObjectRef MiniHone, MiniHoneGona;
  bool ChangeFlag = false;

  void CheckHone();
  void CheckHoneGona();
};

void RegisterStage16(engine::ComponentRegistry& registry);

}  // namespace pomrit
