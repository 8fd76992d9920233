#pragma once

// The settings in the browser: the store's file lives in the page's memory file system, written and read
// as on the desktop (platform/posix); the page copies it to and from its local storage (host_web.cpp).

#include "platform/posix/posix_storage.h"

namespace web {

class WebStorage : public posix::PosixStorage {
 public:
  // The memory file system has no locks, and it is the page's own: another tab has a file system of its
  // own and shares only the local storage, which this lock cannot see. Saving goes on unlocked.
  std::unique_ptr<engine::FolderLock> LockFolder(const std::filesystem::path& folder) override;
};

}  // namespace web
