#pragma once
// Stage thirteen: kanji pieces dropped on the fish radical. Sits on the "GameManager" object, where
// the drop rules find it. For now each piece only shows its completed kanji; the reveals and their
// outcomes come with the stage.

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage13 : public engine::Component {
 public:
  engine::ObjectRef Azi, Wani, Asari;
  engine::ObjectRef KanziRi, KanziGaku, KanziMairu;

  void F_Wani();
  void F_Asari();
  void F_Azi();
};

void RegisterStage13(engine::ComponentRegistry& registry);

}  // namespace pomrit
