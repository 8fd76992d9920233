#pragma once
// The how-to-play film: a hand shows the basic moves on a sample picture while explanation balloons
// pop up beside it. The film starts 1 s after the scene and leaves by itself 14.5 s later, exactly as
// the skip button does. The first viewing goes on to the first stage, later ones back to the title;
// leaving always stores "ASOBIKATA" = 1.
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class AsobikataScript : public engine::Component {
 public:
  // Set by the scene content.
  engine::ObjectRef Comment1;
  engine::ObjectRef Comment2;
  engine::ObjectRef Comment3;
  engine::ObjectRef Comment4_1;
  engine::ObjectRef Comment4_2;
  engine::ObjectRef Kinko;
  engine::ObjectRef Azi;
  engine::ObjectRef Key;
  engine::ObjectRef Hand;
  engine::ObjectRef SkipButton;
  engine::ObjectRef UiHint;
  engine::ObjectRef UiMenu;
  engine::ObjectRef UiRight;

  // Decided once at load: the player had never left this scene before.
  bool KIDOKU = false;

  void Awake() override;
  void Start() override;

  void HowTo();
  void PushSkip();
};

void RegisterAsobikataScript(engine::ComponentRegistry& registry);

}  // namespace pomrit
