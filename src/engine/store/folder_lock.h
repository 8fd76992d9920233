#pragma once

// One game at a time saves into a data folder. Two games that both wrote the whole settings file would
// undo each other's progress (the second window, started on stage three, saving over the first one's clear
// of stage eight), so the first game to open the folder holds an advisory lock on the folder itself (no
// file is added to it) for as long as it runs; a second game sees the lock taken and saves nothing. The
// system drops the lock when the holder ends, however it ends.

#include <filesystem>

namespace engine {

class FolderLock {
 public:
  enum class State { Unlocked, Held, TakenByAnother };

  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Tries to take the lock of `folder` (which must exist) without waiting. Where the file system has no
  // locks, or the folder cannot be opened, the state stays Unlocked and saving goes on as it always did:
  // refusing would cost every player their saves for a rare case.
  State TryTake(const std::filesystem::path& folder);
  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace engine
