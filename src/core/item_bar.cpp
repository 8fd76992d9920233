// The slots of the item bar. A slot holds the tag of the item in it; an empty tag is a free slot.

#include "core/game_manager.h"

namespace pomrit {

namespace {
bool IsSlot(int i) {
  return i >= 0 && i < kItemSlots;
}
}  // namespace

std::string GameManager::GetITEMS(int i) const {
  return IsSlot(i) ? ITEMS[static_cast<std::size_t>(i)] : std::string();
}

std::string GameManager::SetITEMS(std::string tag, int i) {
  if (!IsSlot(i)) return {};
  ITEMS[static_cast<std::size_t>(i)] = std::move(tag);
  return ITEMS[static_cast<std::size_t>(i)];
}

void GameManager::CheckITEMS(std::string s) {
  // Every slot holding the tag is freed; the others keep their places.
  for (auto& slot : ITEMS) {
    if (slot == s) slot.clear();
  }
}

}  // namespace pomrit
