/*
 * Takes the folder's lock in the constructor and gives it back by closing the descriptor in the
 * destructor.
 */
#include "platform/posix/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace posix {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    state_ = State::Held;
    return;
  }
  // Saved first, because close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) state_ = State::TakenByAnother;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace posix
