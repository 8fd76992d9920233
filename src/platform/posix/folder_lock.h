#pragma once

// One game at a time saves into a data folder. Two games that both wrote the whole settings file would
// undo each other's progress (the second window, started on stage three, saving over the first one's clear
// of stage eight), so the first game to open the folder holds an advisory lock on the folder itself (no
// file is added to it) for as long as it runs; a second game sees the lock taken and saves nothing. The
// system drops the lock when the holder ends, however it ends.

#include <filesystem>

#include "engine/store/storage.h"

namespace posix {

class FolderLock : public engine::FolderLock {
 public:
  // Tries to take the lock of `folder` without waiting (see engine::Storage::LockFolder).
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() override;

  State state() const override { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
};

}  // namespace posix
