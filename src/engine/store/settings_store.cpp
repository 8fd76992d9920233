#include "engine/store/settings_store.h"

#include <iostream>
#include <utility>

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path dataDir, Storage& storage, LogFn log)
    : storage_(storage),
      folder_(dataDir.empty() ? storage.DefaultFolder() : std::move(dataDir)),
      file_(folder_ / kFileName),
      log_(std::move(log)) {
  // A folder that is not there yet is locked when the first write makes it.
  if (storage_.FolderExists(folder_) && !TakeFolder()) {
    Report(Trouble::NotSaved, "settings: " + keepOffFile_ +
                                  ", so this one saves nothing, or the two would undo each other's progress");
    Load();  // the other game's temporary files and damaged file are its own business
    return;
  }
  storage_.RemoveStaleTemps(folder_, kFileName);
  Load();
  // Held from the start, nobody else can have written the file since it was read.
  if (lock_ && lock_->state() == FolderLock::State::Held) startFile_.reset();
}

// False when another running game holds the folder: from then on this one saves nothing.
bool SettingsStore::TakeFolder() {
  if (!lock_ || lock_->state() != FolderLock::State::Held) lock_ = storage_.LockFolder(folder_);
  if (lock_->state() != FolderLock::State::TakenByAnother) return true;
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

void SettingsStore::Load() {
  ReadOutcome read = storage_.Read(file_, kMaxFileBytes);
  startFile_ = read;
  if (!read.exists) return;
  if (!read.readable) {
    keepOffFile_ = file_.string() + " could not be read";
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + read.error +
                                        "; it is left as it is, nothing will be saved this run, and the game "
                                        "starts from default settings");
  }
  if (!read.error.empty()) return SetAside(read.error);
  ParsedSettings parsed = ParseSettingsText(read.contents);
  if (!parsed.error.empty()) {
    // A file cut short by a crash of the system still holds most of the progress: what reads is kept.
    SettingsValues kept = SettingsThatRead(read.contents);
    SetAside("is damaged: " + parsed.error, kept.size());
    values_ = std::move(kept);
    // Kept from now on in a file of its own, unless the damaged one had to stay where it was.
    if (!values_.empty() && keepOffFile_.empty() && !FolderHeldByAnother()) saved_ = Save("the settings that read");
    return;
  }
  values_ = std::move(parsed.values);
}

bool SettingsStore::FolderHeldByAnother() const {
  return lock_ && lock_->state() == FolderLock::State::TakenByAnother;
}

void SettingsStore::SetAside(const std::string& fault, std::size_t kept) {
  const std::string startsFrom =
      kept == 0 ? "default settings" : "the " + std::to_string(kept) + " settings that could still be read";
  if (FolderHeldByAnother()) {
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; the game that saves there is left to deal with it, and this one "
                                        "starts from " + startsFrom);
  }
  const Storage::SetAsideOutcome moved = storage_.SetAside(file_);
  if (moved.result != Storage::SetAsideOutcome::Result::Failed) startFile_ = ReadOutcome{};
  using Result = Storage::SetAsideOutcome::Result;
  if (moved.result == Result::Gone) {
    // Gone since it was read (another game moved it aside first): nothing is left to keep.
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; it is no longer there, and the game starts from " + startsFrom);
  }
  if (moved.result == Result::Failed) {
    keepOffFile_ = "the damaged " + file_.string() + " could not be moved aside";
    return Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault +
                                        "; it could not be moved aside (" + moved.error +
                                        "), so it is left as it is, nothing will be saved this run, and the "
                                        "game starts from " + startsFrom);
  }
  Report(Trouble::NotRead, "settings: " + file_.string() + " " + fault + "; kept it as " +
                               moved.aside.string() + " and started from " + startsFrom);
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
  std::string error = storage_.CreateFolder(folder_);
  if (error.empty() && !TakeFolder()) {
    Report(Trouble::NotSaved, "settings: not saving " + what + ": " + keepOffFile_ + tail);
    return false;
  }
  if (error.empty() && !NobodyWroteSinceStart()) {
    Report(Trouble::NotSaved, "settings: not saving " + what + ": " + keepOffFile_ + tail);
    return false;
  }
  if (error.empty()) error = storage_.Replace(file_, FormatSettingsText(values_));
  if (error.empty()) startFile_.reset();
  if (error.empty()) return true;
  Report(Trouble::NotSaved,
         "settings: could not save " + what + " to " + file_.string() + " (" + error + ")" + tail);
  return false;
}

// A game that did not hold the folder from its start (the folder was not there yet) checks, before its
// first write, that the file is still as it found it: another game started alongside may have saved and
// quit since, and writing over that would undo its progress.
bool SettingsStore::NobodyWroteSinceStart() {
  if (!startFile_) return true;
  const ReadOutcome now = storage_.Read(file_, kMaxFileBytes);
  if (now.exists == startFile_->exists && now.readable && now.contents == startFile_->contents) {
    startFile_.reset();
    return true;
  }
  keepOffFile_ = "another game saved to " + file_.string() + " since this one started";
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
