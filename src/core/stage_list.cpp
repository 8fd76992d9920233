/*
 * Converts between stage numbers and scene names; StageOfScene reads back the names StageScene
 * builds.
 */
#include "core/stage_list.h"

#include <charconv>

namespace pomrit {

namespace {
constexpr std::string_view kStagePrefix = "GameScene";
constexpr const char* kAfterLastStage = "ClearScene";
}  // namespace

std::string StageScene(int stage) {
  if (stage < 1 || stage > kStageCount) return {};
  return std::string(kStagePrefix) + std::to_string(stage);
}

int StageOfScene(std::string_view scene) {
  if (scene.substr(0, kStagePrefix.size()) != kStagePrefix) return 0;
  const std::string_view digits = scene.substr(kStagePrefix.size());
  // Plain decimal only: "GameScene07" is not stage seven.
  if (digits.empty() || digits.front() == '0') return 0;
  int stage = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stage);
  // Rejects overflow and trailing characters: "GameScene12b" parses as 12 but stops before the b.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return stage <= kStageCount ? stage : 0;
}

std::string SceneAfterStage(int stage) {
  // Stage 19 leads to GameScene20, stage 20 to ClearScene.
  return stage >= kStageCount ? kAfterLastStage : StageScene(stage + 1);
}

}  // namespace pomrit
