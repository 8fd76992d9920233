#include "platform/posix/posix_storage.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/data_dir.h"
#include "platform/posix/durable_file.h"
#include "platform/posix/folder_lock.h"

namespace posix {

std::filesystem::path PosixStorage::DefaultFolder() const {
  return DefaultDataDir();
}

bool PosixStorage::FolderExists(const std::filesystem::path& folder) const {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec);
}

std::string PosixStorage::CreateFolder(const std::filesystem::path& folder) {
  return CreateFolders(folder);
}

std::unique_ptr<engine::FolderLock> PosixStorage::LockFolder(const std::filesystem::path& folder) {
  return std::make_unique<FolderLock>(folder);
}

// A write killed between creating its temporary file and renaming it leaves the temporary file behind; the
// file itself is still whole, so the leftover is only clutter. A temporary file of a process that is still
// running is another game's write in flight, and is left to it.
void PosixStorage::RemoveStaleTemps(const std::filesystem::path& folder, std::string_view fileName) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const long owner = TempFileOwner(entry.path().filename().string(), fileName);
    if (owner < 0) continue;
    const bool gone = owner == static_cast<long>(::getpid()) ||
                      (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
    if (gone) std::filesystem::remove(entry.path(), ec);
  }
}

engine::ReadOutcome PosixStorage::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  return ReadStoredFile(file, maxBytes);
}

std::string PosixStorage::Replace(const std::filesystem::path& file, std::string_view contents) {
  return ReplaceFileDurably(file, contents);
}

PosixStorage::SetAsideOutcome PosixStorage::SetAside(const std::filesystem::path& file) {
  SetAsideOutcome out;
  std::error_code ec;
  for (int n = 1;; ++n) {
    out.aside = file;
    out.aside += ".bad-" + std::to_string(n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(out.aside, ec))) break;
  }
  std::filesystem::rename(file, out.aside, ec);
  if (ec == std::errc::no_such_file_or_directory) {
    out.result = SetAsideOutcome::Result::Gone;
  } else if (ec) {
    out.error = ec.message();
  } else {
    out.result = SetAsideOutcome::Result::Moved;
    SyncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  }
  return out;
}

}  // namespace posix
