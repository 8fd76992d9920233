/*
 * Polled with the current time, turns the store's latest trouble into one line on `err` and a
 * notice that expires by itself.
 */
#include "platform/sdl/store_notice.h"

#include <utility>

namespace sdlfront {
namespace {

// Update returns a reference, so its empty answer must outlive the call.
const std::string kNone;

}  // namespace

StoreNotice::StoreNotice(std::string notRead, std::string notSaved)
    : notRead_(notRead.empty() ? "セーブデータを読み込めませんでした" : std::move(notRead)),
      notSaved_(notSaved.empty() ? "進み具合を保存できませんでした" : std::move(notSaved)) {}

const std::string& StoreNotice::Update(const engine::SettingsStore& store, std::uint64_t nowMs,
                                       std::ostream& err) {
  const engine::SettingsStore::Notice& trouble = store.LastTrouble();
  if (store.Saved()) toldUnsaved_ = false;
  if (trouble.serial != seen_) {
    seen_ = trouble.serial;
    err << "pomrit: " << trouble.message << std::endl;
    const bool unsaved = trouble.trouble != engine::SettingsStore::Trouble::NotRead;
    // Each change tries again while saving fails; the player heard it the first time.
    if (!unsaved || !toldUnsaved_) {
      // Points into this object: a copy would still refer to the original's text.
      shown_ = unsaved ? &notSaved_ : &notRead_;
      // Raised at 10000, it shows through 13999; repeated failed saves do not extend it.
      until_ = nowMs + kNoticeMs;
    }
    if (unsaved) toldUnsaved_ = true;
  }
  return shown_ && nowMs < until_ ? *shown_ : kNone;
}

}  // namespace sdlfront
