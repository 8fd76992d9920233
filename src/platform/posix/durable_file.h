#pragma once

// POSIX file steps the settings store needs to never lose or damage its file.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/read_file.h"

namespace posix {

// The two steps whose order keeps a replaced file whole through a power cut: the data reaches the disk
// (Sync) before the new name does (Rename). Tests put their own in to watch or fail them.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // Each returns 0 or an errno. `path` names what the descriptor is open on.
  virtual int Sync(int fd, const std::filesystem::path& path);
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The real steps (fsync and rename).
FileSteps& SystemFileSteps();

// Replaces `target` with `contents` so that a crash or power cut at any instant leaves either the whole old
// file or the whole new one: the bytes go to a temporary file in the same folder, which is flushed to disk,
// renamed over the target, and then the folder itself is flushed so the rename survives too.
// Returns an empty string on success, otherwise what failed (with the system's reason). On failure the old
// file is untouched and the temporary file is removed.
std::string ReplaceFileDurably(const std::filesystem::path& target, std::string_view contents,
                               FileSteps& steps = SystemFileSteps());

// The temporary files of ReplaceFileDurably are named `target` + this + the writing process's id, so two
// games on one folder never write into the same temporary file.
inline constexpr std::string_view kTempSuffix = ".tmp-";

// The process id in a temporary file's name (`name` being target + kTempSuffix + id), or -1 when the
// rest of the name is not a process id.
long TempFileOwner(std::string_view name, std::string_view target);


// Never blocks on what is not a regular file (a FIFO, a device): those are reported, not read. A file of
// more than `maxBytes` is reported too.
engine::ReadOutcome ReadStoredFile(const std::filesystem::path& path, std::size_t maxBytes = 1 << 20);

// Flushes a folder's entries (renames, new files) to disk. Returns an empty string or what failed.
std::string SyncFolder(const std::filesystem::path& folder, FileSteps& steps = SystemFileSteps());

// Creates the folder and any missing parents, flushing each parent that gained an entry.
std::string CreateFolders(const std::filesystem::path& folder);

}  // namespace posix
