#pragma once

// The settings in the browser: the store's file is kept in the page's local storage, one key per file
// ("pomrit.settings" for settings.txt), read and written at once.
//
// Private modes and blocked site data make every access throw, and a full storage refuses writes: each
// refusal is the store's ordinary "could not save" (the player is told, play goes on from memory, the
// next change tries again). A file that could not be read is treated as not there yet, but it is never
// written over blindly: before every write the stored text is read again, and when another tab (or a
// store this page could not read) wrote it since this page last saw it, the two are merged so that
// progress only grows (MergeSettings; `growing` names the progress keys).

#include <optional>
#include <string>
#include <vector>

#include "engine/store/settings_file.h"
#include "engine/store/storage.h"

namespace web {

class WebStorage : public engine::Storage {
 public:
  explicit WebStorage(std::vector<std::string> growing);

  std::filesystem::path DefaultFolder() const override { return "/pomrit"; }
  bool FolderExists(const std::filesystem::path&) const override { return true; }
  std::string CreateFolder(const std::filesystem::path&) override { return {}; }
  // Tabs do not lock each other out: each merges what the other wrote (see Replace), so each may save.
  std::unique_ptr<engine::FolderLock> LockFolder(const std::filesystem::path& folder) override;
  void RemoveStaleTemps(const std::filesystem::path&, std::string_view) override {}
  engine::ReadOutcome Read(const std::filesystem::path& file, std::size_t maxBytes) override;
  std::string Replace(const std::filesystem::path& file, std::string_view contents) override;
  SetAsideOutcome SetAside(const std::filesystem::path& file) override;

  // Another tab stored `text` for `file`: the store's values `ours` with it merged in (its choices are
  // the later ones).
  engine::SettingsValues HeardOtherTab(const std::filesystem::path& file, const std::string& text,
                                       const engine::SettingsValues& ours);
  // The values the latest write stored when it had to merge in another writer's, once; none otherwise.
  // The store must take them in, or its next write would store less than is stored now.
  std::optional<engine::SettingsValues> TakeMerged();

  // The local storage key of a file.
  static std::string KeyOf(const std::filesystem::path& file);

 private:
  std::vector<std::string> growing_;
  // The settings text this page last read or wrote; none while it could not read it.
  std::optional<std::string> known_;
  std::optional<engine::SettingsValues> merged_;
};

}  // namespace web
