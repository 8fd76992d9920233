#pragma once
// Stage two: the bucket holds the potato or the fish, and the penguin comes for what it holds.
#include "core/stage_part.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class Stage2Part : public StagePart {
 public:
  // What the bucket holds: the potato from the start, the fish once scooped.
  bool baketu_imo = true;
  bool baketu_azi = false;
  engine::ObjectRef Stage2ImageImobaketu, Stage2ImageImobaketuAzi, Stage2ImagePeguin;
  // The penguin is on its way or on screen: a call meanwhile is not heard. It stays out once it has
  // come for the fish.
  bool penguinOut = false;

  bool Set_baketu_imo(bool flag);
  bool Get_baketu_imo() const { return baketu_imo; }
  bool Set_baketu_azi(bool flag);
  bool Get_baketu_azi() const { return baketu_azi; }
  void Set_ImageImobaketu(bool flag);
  void Set_ImageImobaketuAzi(bool flag);
  // The penguin is called: with the fish in the bucket it takes it and the stage clears.
  void Stage2Clear();
};

void RegisterStage2(engine::ComponentRegistry& registry);

}  // namespace pomrit
