#include "core/drop_rules.h"

#include <algorithm>

namespace pomrit {

namespace {

std::vector<DropRule> BuildRules() {
  std::vector<DropRule> rules = {
      {"ItemImobaketu", "Stage2Azi", "", DropAction::BucketOnFish},
      {"ItemImobaketu", "Imo", "", DropAction::BucketOnPotato},
      {"ItemTurizao", "Ike", "", DropAction::RodOnPond},
      {"ItemKeyTrue", "Kinko", "", DropAction::KeyOnSafe},
      {"ItemButton", "ButtonAtari", "", DropAction::ButtonOnSlot},
      {"ItemUsu", "Saru", "USU", DropAction::MortarOnMonkey},
      {"ItemHachi", "Saru", "HACHI", DropAction::BeeOnMonkey},
      {"ItemWaniKanzi", "Sakanahen", "Wani", DropAction::WaniPiece},
      {"ItemAsariKanzi", "Sakanahen", "Asari", DropAction::AsariPiece},
      {"ItemAziKanzi", "Sakanahen", "Azi", DropAction::AziPiece},
      {"Hone", "SCP914", "Hone", DropAction::Bone},
      {"Hone_Gona", "SCP914", "Hone_Gona", DropAction::BoneMeal},
      {"ItemDanbel", "TOVALI", "Danbel", DropAction::Dumbbell},
      {"ItemBanana", "TOVALI", "Banana", DropAction::Banana},
  };
  const DropAction boxes[] = {DropAction::DigitBox1, DropAction::DigitBox2, DropAction::DigitBox3};
  for (int d = 0; d <= 9; ++d) {
    for (int box = 1; box <= 3; ++box) {
      const std::string digit = std::to_string(d);
      rules.push_back({"Number" + digit, "HitNumber_" + std::to_string(box),
                       "BOX" + std::to_string(box) + " " + digit, boxes[box - 1], d});
    }
  }
  return rules;
}

}  // namespace

const std::vector<DropRule>& DropRules() {
  static const std::vector<DropRule> rules = BuildRules();
  return rules;
}

bool IsItemTag(std::string_view tag) {
  const auto& rules = DropRules();
  return std::any_of(rules.begin(), rules.end(), [&](const DropRule& r) { return r.item == tag; });
}

}  // namespace pomrit
