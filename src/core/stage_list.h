#pragma once
// The stages in order: their scene names, how many there are and what follows each. The stages layer
// lists them as it registers its components (src/stages/register_stage_components.cpp), so its list
// is the one truth: its length is the stage count, and nothing below it knows a number of stages.
// Every scene change into or out of a stage asks here; nobody builds a stage's scene name by hand.
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace pomrit {

class StageList {
 public:
  // Puts the next stage on the list.
  void Add() { ++count_; }
  int count() const { return count_; }

  // "GameScene" followed by the stage number; empty for a number outside 1..count().
  std::string Scene(int stage) const;
  // The stage a scene plays, 0 when the scene is not one of the list's.
  int StageOf(std::string_view scene) const;
  // Where the road goes after stage `stage`: the next stage, or the clear scene after the last one.
  std::string After(int stage) const;

 private:
  int count_ = 0;
};

// The list the registry's stages were put on.
StageList& StagesOf(engine::ComponentRegistry& registry);
const StageList& StagesOf(engine::Engine& engine);

}  // namespace pomrit
