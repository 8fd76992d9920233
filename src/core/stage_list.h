#pragma once
// The stages in order: their scene names, how many there are and what follows each. Every scene
// change into or out of a stage asks here; nobody builds a stage's scene name by hand.
#include <string>
#include <string_view>

namespace pomrit {

inline constexpr int kStageCount = 20;

// "GameScene" followed by the stage number; empty for a number outside 1..kStageCount.
std::string StageScene(int stage);
// The stage a scene plays, 0 when the scene is not a stage.
int StageOfScene(std::string_view scene);
// Where the road goes after stage `stage`: the next stage, or the clear scene after the last one.
std::string SceneAfterStage(int stage);

}  // namespace pomrit
