#pragma once
// Stage select: a button for every stage of the stage list, opened one by one as stages are cleared,
// and a way back. The buttons are copies of one template laid out four to a row.
// Stage n is open once any stage numbered n - 1 or higher has been cleared ("CLEAR" >= n - 1).
// A closed button stays in view, greyed with its lock showing, and refuses presses. A cleared stage's
// button shows its star (a child named "Cleared").
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class StageSelectManager : public engine::Component {
 public:
  // Set by the scene content: the button copied for each stage (its press calls
  // PushStageSelectButton, whose argument each copy sets to its stage), and where the copies go. A
  // button may have a child named "Lock", shown while the button is closed, and a "Label" showing its
  // number.
  engine::Template stageButton;
  engine::ObjectRef buttonParent;
  // The stage buttons in stage order (index 0 is stage 1), as laid out in Awake.
  std::vector<engine::ObjectRef> stageButtons;
  // The colour a closed button's picture takes.
  engine::Color lockedColor{0.72f, 0.76f, 0.80f, 1};

  void Awake() override;
  void Start() override;

  void PushStageSelectButton(int stageNo);
  void BackButton();
};

void RegisterStageSelectManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
