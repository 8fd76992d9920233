#include "engine/store/settings_store.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>
#include <utility>

#include "engine/store/durable_file.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path dataDir, LogFn log)
    : folder_(dataDir.empty() ? DefaultDataDir() : std::move(dataDir)),
      file_(folder_ / kFileName),
      log_(std::move(log)) {
  // A folder that is not there yet is locked when the first write makes it.
  std::error_code ec;
  if (std::filesystem::is_directory(folder_, ec) && !TakeFolder()) {
    Report(Trouble::NotSaved, "settings: " + keepOffFile_ +
                                  ", so this one saves nothing, or the two would undo each other's progress");
    Load();  // the other game's temporary files and damaged file are its own business
    return;
  }
  RemoveStaleTemps();
  Load();
}

// False when another running game holds the folder: from then on this one saves nothing.
bool SettingsStore::TakeFolder() {
  if (lock_.TryTake(folder_) != FolderLock::State::TakenByAnother) return true;
  if (keepOffFile_.empty()) keepOffFile_ = "another game running on " + folder_.string() + " saves there";
  return false;
}

SettingsStore::~SettingsStore() {
  // The game is going away: this is the last chance for a value whose save failed.
  if (!saved_ && keepOffFile_.empty()) Flush();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!IsValidSettingKey(key)) {
    Log("settings: refused to store " + std::to_string(value) + " under the key " + QuoteForLog(key) +
        " (a key is 1 to 64 visible characters without '=')");
    return;
  }
  const auto [entry, inserted] = values_.try_emplace(std::string(key), value);
  const bool changed = inserted || entry->second != value;
  entry->second = value;
  if (changed || !saved_) saved_ = Save(entry->first + "=" + std::to_string(value));
  if (observer_) observer_(entry->first, value);
}

// A write killed between creating its temporary file and renaming it leaves the temporary file behind; the
// settings file itself is still whole, so the leftover is only clutter. A temporary file of a process that
// is still running is another game's write in flight, and is left to it.
void SettingsStore::RemoveStaleTemps() const {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder_, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const long owner = TempFileOwner(entry.path().filename().string(), kFileName);
    if (owner < 0) continue;
    const bool gone = owner == static_cast<long>(::getpid()) ||
                      (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
    if (gone) std::filesystem::remove(entry.path(), ec);
  }
}

void SettingsStore::Load() {
  ReadOutcome read = ReadWholeFile(file_);
  if (!read.exists) return;
  if (!read.readable) {
    keepOffFile_ = file_.string() + " could not be read";
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + read.error +
                                        "; it is left as it is, nothing will be saved this run, and the game "
                                        "starts from default settings");
  }
  if (!read.error.empty()) return SetAside(read.error);
  ParsedSettings parsed = ParseSettingsText(read.contents);
  if (!parsed.error.empty()) return SetAside("is damaged: " + parsed.error);
  values_ = std::move(parsed.values);
}

void SettingsStore::SetAside(const std::string& fault) {
  if (lock_.state() == FolderLock::State::TakenByAnother) {
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; the game that saves there is left to deal with it, and this one "
                                        "starts from default settings");
  }
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = file_;
    aside += ".bad-" + std::to_string(n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec == std::errc::no_such_file_or_directory) {
    // Gone since it was read (another game moved it aside first): nothing is left to keep.
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; it is no longer there, and the game starts from default settings");
  }
  if (ec) {
    keepOffFile_ = "the damaged " + file_.string() + " could not be moved aside";
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; it could not be moved aside (" + ec.message() +
                                        "), so it is left as it is, nothing will be saved this run, and the "
                                        "game starts from default settings");
  }
  SyncFolder(folder_);
  Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault + "; kept it as " + aside.string() +
                               " and started from default settings");
}

bool SettingsStore::Flush() {
  if (!saved_) saved_ = Save("the settings");
  return saved_;
}

bool SettingsStore::Save(const std::string& what) {
  const std::string tail = "; the value is kept in memory and saved with the next write that succeeds";
  if (!keepOffFile_.empty()) {
    Report(Trouble::NotSaved, "settings: not saving " + what + ": " + keepOffFile_ + tail);
    return false;
  }
  std::string error = CreateFolders(folder_);
  if (error.empty() && !TakeFolder()) {
    Report(Trouble::NotSaved, "settings: not saving " + what + ": " + keepOffFile_ + tail);
    return false;
  }
  if (error.empty()) error = ReplaceFileDurably(file_, FormatSettingsText(values_));
  if (error.empty()) return true;
  Report(Trouble::NotSaved,
         "settings: could not save " + what + " to " + file_.string() + " (" + error + ")" + tail);
  return false;
}

void SettingsStore::Report(Trouble trouble, const std::string& message) {
  trouble_.trouble = trouble;
  trouble_.message = message;
  ++trouble_.serial;
  Log(message);
}

void SettingsStore::Log(const std::string& message) const {
  if (log_) {
    log_(message);
  } else {
    std::cerr << "pomrit: " << message << '\n';
  }
}

}  // namespace engine
