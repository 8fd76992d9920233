#pragma once
// The title screen: shows one of three penguins by how far the ending has been seen, and hands its
// three buttons to the main manager.
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class TitleManager : public engine::Component {
 public:
  // Set by the scene content.
  engine::ObjectRef Penguin1;  // before the ending
  engine::ObjectRef Penguin2;  // once the clear scene has been reached
  engine::ObjectRef Penguin3;  // once the epilogue has been reached

  void Awake() override;
  void Start() override;

  void PushStart();
  void PushAsobikata();
  void PushCredit();
};

void RegisterTitleManager(engine::ComponentRegistry& registry);

}  // namespace pomrit
