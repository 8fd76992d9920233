#include "engine/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::State FolderLock::TryTake(const std::filesystem::path& folder) {
  if (state_ == State::Held) return state_;
#ifdef __EMSCRIPTEN__
  (void)folder;  // one page, one game: the browser's storage has no second writer to keep out
#else
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return state_;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    state_ = State::Held;
    return state_;
  }
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) state_ = State::TakenByAnother;
#endif
  return state_;
}

}  // namespace engine
