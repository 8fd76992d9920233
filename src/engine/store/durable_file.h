#pragma once

// POSIX file steps the settings store needs to never lose or damage its file.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `target` with `contents` so that a crash or power cut at any instant leaves either the whole old
// file or the whole new one: the bytes go to a temporary file in the same folder, which is flushed to disk,
// renamed over the target, and then the folder itself is flushed so the rename survives too.
// Returns an empty string on success, otherwise what failed (with the system's reason). On failure the old
// file is untouched and the temporary file is removed.
std::string ReplaceFileDurably(const std::filesystem::path& target, std::string_view contents);

// The temporary files of ReplaceFileDurably are named `target` + this + a process number.
inline constexpr std::string_view kTempSuffix = ".tmp-";

struct ReadOutcome {
  bool exists = false;
  std::string contents;
  std::string error;  // empty when the file was read in full (or does not exist)
};

ReadOutcome ReadWholeFile(const std::filesystem::path& path);

// Flushes a folder's entries (renames, new files) to disk. Returns an empty string or what failed.
std::string SyncFolder(const std::filesystem::path& folder);

// Creates the folder and any missing parents, flushing each parent that gained an entry.
std::string CreateFolders(const std::filesystem::path& folder);

}  // namespace engine
