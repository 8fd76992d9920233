#pragma once

// Where the settings store keeps its file, and how it is kept safe there. The platform provides it: a
// folder on disk on the desktop (platform/posix), the page's storage in the browser (platform/web). The
// store decides what is written and when; a Storage only carries it out and says what failed.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/read_file.h"

namespace engine {

// Held while one game saves into a folder, released when destroyed.
class FolderLock {
 public:
  enum class State { Unlocked, Held, TakenByAnother };
  virtual ~FolderLock() = default;
  virtual State state() const = 0;
};

class Storage {
 public:
  struct SetAsideOutcome {
    enum class Result { Moved, Gone, Failed } result = Result::Failed;
    std::filesystem::path aside;  // its new name, when moved
    std::string error;            // the system's reason, when it failed
  };

  virtual ~Storage() = default;

  // Where the game keeps what it stores when no folder is named.
  virtual std::filesystem::path DefaultFolder() const = 0;
  virtual bool FolderExists(const std::filesystem::path& folder) const = 0;
  // Creates the folder and any missing parents for good. Returns an empty string or what failed.
  virtual std::string CreateFolder(const std::filesystem::path& folder) = 0;
  // Tries to take the folder (which must exist) for this game without waiting. Where there are no locks,
  // or the folder cannot be opened, the state is Unlocked and saving goes on as it always did: refusing
  // would cost every player their saves for a rare case.
  virtual std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& folder) = 0;
  // Removes what writes of `fileName` that were killed midway left behind, except another running game's.
  virtual void RemoveStaleTemps(const std::filesystem::path& folder, std::string_view fileName) = 0;
  // Reads the file (see ReadOutcome). A link in its place is not the game's file: it is reported as
  // unreadable, so that the store neither reads through it nor replaces it.
  virtual ReadOutcome Read(const std::filesystem::path& file, std::size_t maxBytes) = 0;
  // Replaces the file whole, so that a crash or power cut at any instant leaves either the whole old file
  // or the whole new one. Returns an empty string or what failed; on failure the old file is untouched.
  virtual std::string Replace(const std::filesystem::path& file, std::string_view contents) = 0;
  // Moves a damaged file aside under a name of its own (file.bad-N), never over another file.
  virtual SetAsideOutcome SetAside(const std::filesystem::path& file) = 0;
};

}  // namespace engine
