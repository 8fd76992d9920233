/*
 * Holds the table of drop rules and a separate registry that maps action names to code. A drop
 * matches rows by item and target tag, then looks up the row's action by name, so the table needs
 * no knowledge of the functions stages register.
 */
#include "core/drop_rules.h"

#include <algorithm>
#include <map>

namespace pomrit {

namespace {

std::vector<DropRule> BuildRules() {
  std::vector<DropRule> rules = {
      {"ItemImobaketu", "Stage2Azi", "", "BucketOnFish"},
      {"ItemImobaketu", "Imo", "", "BucketOnPotato"},
      {"ItemTurizao", "Ike", "", "RodOnPond"},
      {"ItemKeyTrue", "Kinko", "", "KeyOnSafe"},
      {"ItemButton", "ButtonAtari", "", "ButtonOnSlot"},
      {"ItemUsu", "Saru", "USU", "MortarOnMonkey"},
      {"ItemHachi", "Saru", "HACHI", "BeeOnMonkey"},
      {"ItemWaniKanzi", "Sakanahen", "Wani", "WaniPiece"},
      {"ItemAsariKanzi", "Sakanahen", "Asari", "AsariPiece"},
      {"ItemAziKanzi", "Sakanahen", "Azi", "AziPiece"},
      {"Hone", "SCP914", "Hone", "Bone"},
      {"Hone_Gona", "SCP914", "Hone_Gona", "BoneMeal"},
      {"ItemDanbel", "TOVALI", "Danbel", "Dumbbell"},
      {"ItemBanana", "TOVALI", "Banana", "Banana"},
  };
  // Adds 30 rows, one per digit and box: digit 7 on box 2 pairs "Number7" with "HitNumber_2", logs
  // "BOX2 7" and runs "DigitBox2" with digit 7.
  for (int d = 0; d <= 9; ++d) {
    for (int box = 1; box <= 3; ++box) {
      const std::string digit = std::to_string(d);
      rules.push_back({"Number" + digit, "HitNumber_" + std::to_string(box),
                       "BOX" + std::to_string(box) + " " + digit, "DigitBox" + std::to_string(box), d});
    }
  }
  return rules;
}

}  // namespace

const std::vector<DropRule>& DropRules() {
  // Built on the first call and never changed, so references to its rows stay valid.
  static const std::vector<DropRule> rules = BuildRules();
  return rules;
}

namespace {
// The transparent std::less<> lets FindDropAction search by string_view without building a string.
std::map<std::string, DropActionFn, std::less<>>& Actions() {
  static std::map<std::string, DropActionFn, std::less<>> actions;
  return actions;
}
}  // namespace

void RegisterDropAction(std::string name, DropActionFn action) {
  Actions()[std::move(name)] = action;
}

DropActionFn FindDropAction(std::string_view name) {
  const auto& actions = Actions();
  const auto it = actions.find(name);
  return it == actions.end() ? nullptr : it->second;
}

bool IsItemTag(std::string_view tag) {
  const auto& rules = DropRules();
  return std::any_of(rules.begin(), rules.end(), [&](const DropRule& r) { return r.item == tag; });
}

}  // namespace pomrit
