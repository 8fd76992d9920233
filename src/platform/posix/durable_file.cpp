#include "platform/posix/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace posix {
namespace {

// Owns one file descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now so that a failing close (which can report a lost write) is seen; returns 0 or an errno.
  int Close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::string Failure(std::string_view step, const std::filesystem::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int SyncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

int FileSteps::Sync(int fd, const std::filesystem::path&) {
  return SyncFd(fd);
}

int FileSteps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

FileSteps& SystemFileSteps() {
  static FileSteps steps;
  return steps;
}

long TempFileOwner(std::string_view name, std::string_view target) {
  if (name.substr(0, target.size()) != target) return -1;
  name.remove_prefix(target.size());
  if (name.substr(0, kTempSuffix.size()) != kTempSuffix) return -1;
  name.remove_prefix(kTempSuffix.size());
  if (name.empty() || name.size() > 9) return -1;  // pids stay far below 10^9
  long pid = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 ? pid : -1;
}

std::string SyncFolder(const std::filesystem::path& folder, FileSteps& steps) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (const int e = errno; !dir.ok()) return Failure("cannot open folder", folder, e);
  const int error = steps.Sync(dir.get(), folder);
  // A few file systems cannot flush folders at all; their renames are as durable as they get.
  if (error != 0 && error != EINVAL) return Failure("cannot flush folder", folder, error);
  return {};
}

std::string CreateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {};
  const std::filesystem::path parent = FolderOf(folder);
  if (parent != folder) {
    if (std::string error = CreateFolders(parent); !error.empty()) return error;
  }
  if (::mkdir(folder.c_str(), 0755) != 0) {
    if (const int e = errno; e != EEXIST) return Failure("cannot create folder", folder, e);
  }
  if (!std::filesystem::is_directory(folder, ec))
    return "cannot create folder " + folder.string() + ": it is not a folder";
  return SyncFolder(parent);
}

std::string ReplaceFileDurably(const std::filesystem::path& target, std::string_view contents,
                               FileSteps& steps) {
  std::filesystem::path temp = target;
  temp += std::string(kTempSuffix) + std::to_string(::getpid());

  // A file of our own, made here and now: never one that is there already, and never through a link
  // planted in its place (which would write wherever it points). What is there is only in the way: a
  // killed write of a game that had this process id, or a plant, and removing it removes no link's target.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), flags, 0644);
  Fd file(fd);
  if (const int e = errno; !file.ok()) return Failure("cannot create", temp, e);

  std::string error;
  if (const int e = WriteAll(file.get(), contents); e != 0) {
    error = Failure("cannot write", temp, e);
  } else if (const int s = steps.Sync(file.get(), temp); s != 0) {
    error = Failure("cannot flush", temp, s);
  } else if (const int c = file.Close(); c != 0) {
    error = Failure("cannot close", temp, c);
  } else if (const int r = steps.Rename(temp, target); r != 0) {
    error = Failure("cannot rename " + temp.string() + " to", target, r);
  } else {
    return SyncFolder(FolderOf(target), steps);
  }
  ::unlink(temp.c_str());
  return error;
}

engine::ReadOutcome ReadStoredFile(const std::filesystem::path& path, std::size_t maxBytes) {
  engine::ReadOutcome out;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  // Nor through a link: the file in its place is the game's own, and a link would make its writes land
  // elsewhere (they replace the link, never what it points at).
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
  if (!file.ok()) {
    const int e = errno;
    if (e == ELOOP) {
      out.exists = true;
      out.readable = false;
      out.error = "is a symbolic link, not the game's own file";
      return out;
    }
    // A missing file, or a data folder that is not there yet (or is no folder), means nothing is stored.
    if (e == ENOENT || e == ENOTDIR) return out;
    out.exists = true;
    out.readable = false;
    out.error = std::string("cannot be opened: ") + std::strerror(e);
    return out;
  }
  out.exists = true;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    out.readable = false;
    out.error = std::string("cannot be examined: ") + std::strerror(errno);
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.error = "is not a regular file";
    return out;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    out.error = "is far too large (" + std::to_string(info.st_size) + " bytes)";
    return out;
  }
  // Straight into the string, sized by the file and a byte more, so that one read takes it all and the
  // next sees its end (scenes are read while the player waits); a file that grows meanwhile is read on.
  std::size_t have = 0;
  out.contents.resize(static_cast<std::size_t>(info.st_size) + 1);
  for (;;) {
    if (have == out.contents.size()) out.contents.resize(have * 2);
    const ssize_t n = ::read(file.get(), out.contents.data() + have, out.contents.size() - have);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      out.readable = false;
      out.error = std::string("cannot be read: ") + std::strerror(errno);
      out.contents.clear();
      return out;
    }
    have += static_cast<std::size_t>(n);
  }
  out.contents.resize(have);
  return out;
}

}  // namespace posix
