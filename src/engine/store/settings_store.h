#pragma once

// The game's persistent integer settings ("CLEAR", "ASOBIKATA", "PENGUIN", "INTER").
//
// Values live in memory and in one small text file, settings.txt, in the data folder. Every SetInt
// rewrites the file at once, atomically and durably, so progress survives the process being killed at any
// instant: after a crash the file holds either the value before the write or the value after it.
//
// A damaged file (cut short, garbage, not a regular file) never stops the game: the store logs one message
// naming the file and the fault, moves the file aside as settings.txt.bad-N (it is never deleted) and
// starts from the settings that still read in it (a file cut short keeps the lines before the cut), or
// from defaults. A file that is there but cannot be read (no permission, an I/O error, a symbolic
// link) may well hold the player's progress: it is left exactly as it is, the game runs on defaults and
// saves nothing this run.
// A write that fails (disk full, read-only folder) logs what failed and keeps the value in memory; it is
// saved with the next write that succeeds (or, at the latest, when the store goes away), and the old file
// is never damaged.
//
// Several games may run on one folder, but only the first one saves: it holds the folder's lock while it
// runs, and a second game plays from what it read at start, saves nothing, and says so (its writes would
// undo the first one's progress). A game that started before its folder existed takes the lock with its
// first write, and saves nothing if the file changed since it started (another game saved meanwhile).
// Each writes through a temporary file of its own, and at start only the temporary files of processes
// that are gone are cleaned up.
//
// Used from the main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <memory>
#include <optional>

#include "engine/store/settings_file.h"
#include "engine/store/storage.h"

namespace engine {

class SettingsStore {
 public:
  using LogFn = std::function<void(const std::string& message)>;
  // Told of every accepted SetInt (after the value is in memory and the save was tried).
  using WriteObserver = std::function<void(const std::string& key, int value)>;

  static constexpr std::string_view kFileName = "settings.txt";

  // Something the player should be told of: their progress could not be read, or could not be saved.
  enum class Trouble { None, NotRead, NotSaved };
  struct Notice {
    Trouble trouble = Trouble::None;
    std::string message;       // the logged message
    std::uint64_t serial = 0;  // counts troubles, so that a watcher tells of each new one once
  };

  // Loads dataDir/settings.txt from `storage` (which must outlive the store); an empty dataDir means the
  // storage's default folder. The folder is created on the first write. Without a log function, messages
  // go to standard error.
  SettingsStore(std::filesystem::path dataDir, Storage& storage, LogFn log = {});
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  // Tries once more to save what a failed write left unsaved.
  ~SettingsStore();

  int GetInt(std::string_view key, int fallback = 0) const;
  bool HasKey(std::string_view key) const;

  // Stores the value and writes the file before returning. A key that IsValidSettingKey refuses is logged
  // and ignored (nothing changes, the observer is not told).
  void SetInt(std::string_view key, int value);

  // Values another writer of the same storage has stored meanwhile (a second tab of the browser), taken
  // into memory as they are: they are stored already, so nothing is written and no observer is told.
  void TakeIn(SettingsValues values) { values_ = std::move(values); }
  const SettingsValues& values() const { return values_; }

  // Tries again to save values whose write failed (for instance before the game quits). Returns Saved().
  bool Flush();

  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  const std::filesystem::path& FilePath() const { return file_; }
  // True when the file holds every value in memory (false after a failed write until one succeeds).
  bool Saved() const { return saved_; }
  // The latest trouble; serial 0 while there has been none.
  const Notice& LastTrouble() const { return trouble_; }

 private:
  void Load();
  bool TakeFolder();
  // `kept`: how many settings could still be read from it.
  void SetAside(const std::string& fault, std::size_t kept = 0);
  bool FolderHeldByAnother() const;
  bool Save(const std::string& what);
  bool NobodyWroteSinceStart();
  void Log(const std::string& message) const;
  void Report(Trouble trouble, const std::string& message);

  // Settings files are a few hundred bytes; far more is not one.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  Storage& storage_;
  std::filesystem::path folder_;
  std::filesystem::path file_;
  LogFn log_;
  WriteObserver observer_;
  SettingsValues values_;
  bool saved_ = true;
  // A file that could not be read, or a damaged one that could not be moved aside, must not be replaced,
  // or it would be lost. Says why, empty while the file may be written.
  std::string keepOffFile_;
  Notice trouble_;
  std::unique_ptr<FolderLock> lock_;
  // The file as this game found it, until its first write, when the folder was not held from the start.
  std::optional<ReadOutcome> startFile_;
};

}  // namespace engine
