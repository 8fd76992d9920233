/*
 * Converts between stage numbers and scene names, bounded by the length of the list.
 */
#include "core/stage_list.h"

#include <charconv>

#include "engine/component_registry.h"
#include "engine/engine.h"

namespace pomrit {

namespace {
constexpr std::string_view kStagePrefix = "GameScene";
constexpr const char* kAfterLastStage = "ClearScene";
}  // namespace

std::string StageList::Scene(int stage) const {
  if (stage < 1 || stage > count_) return {};
  return std::string(kStagePrefix) + std::to_string(stage);
}

int StageList::StageOf(std::string_view scene) const {
  // A name shorter than the prefix is safe here: substr cuts to what exists and the comparison
  // fails.
  if (scene.substr(0, kStagePrefix.size()) != kStagePrefix) return 0;
  const std::string_view digits = scene.substr(kStagePrefix.size());
  // Plain decimal only: "GameScene07" is not stage seven.
  if (digits.empty() || digits.front() == '0') return 0;
  int stage = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stage);
  // Parsing stops at the first character that is no digit, so the end check turns away
  // "GameScene3b"; the error check catches a number too large for int.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return stage <= count_ ? stage : 0;
}

std::string StageList::After(int stage) const {
  // With 12 stages, After(11) is "GameScene12" and After(12) is "ClearScene".
  return stage >= count_ ? kAfterLastStage : Scene(stage + 1);
}

StageList& StagesOf(engine::ComponentRegistry& registry) {
  return registry.Context<StageList>();
}

const StageList& StagesOf(engine::Engine& engine) {
  return StagesOf(engine.registry());
}

}  // namespace pomrit
