#pragma once
// Tells the player in the window, and the terminal on stderr, when their progress could not be read or
// saved: the store's own message only reaches the game's log.

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/store/settings_store.h"

namespace sdlfront {

class StoreNotice {
 public:
  static constexpr std::uint64_t kNoticeMs = 4000;

  // The window's texts: the content settings "notice.settingsNotRead" and "notice.settingsNotSaved", each
  // with a built-in text when absent.
  StoreNotice(std::string notRead, std::string notSaved);

  // Looks for a new trouble of the store (writing its message to `err` once) and returns the notice to
  // show now (SDL_GetTicks64 milliseconds), or empty. A run of failed saves is told once, until a save
  // works again.
  const std::string& Update(const engine::SettingsStore& store, std::uint64_t nowMs, std::ostream& err);

 private:
  std::string notRead_;
  std::string notSaved_;
  std::uint64_t seen_ = 0;
  const std::string* shown_ = nullptr;
  std::uint64_t until_ = 0;
  bool toldUnsaved_ = false;  // since the last save that worked
};

}  // namespace sdlfront
