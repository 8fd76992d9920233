#pragma once

// The settings store's file in a folder on disk: durable replacement (see durable_file.h), the folder's
// advisory lock (folder_lock.h), and the XDG data folder (data_dir.h).

#include "engine/store/storage.h"

namespace posix {

class PosixStorage : public engine::Storage {
 public:
  std::filesystem::path DefaultFolder() const override;
  bool FolderExists(const std::filesystem::path& folder) const override;
  std::string CreateFolder(const std::filesystem::path& folder) override;
  std::unique_ptr<engine::FolderLock> LockFolder(const std::filesystem::path& folder) override;
  void RemoveStaleTemps(const std::filesystem::path& folder, std::string_view fileName) override;
  engine::ReadOutcome Read(const std::filesystem::path& file, std::size_t maxBytes) override;
  std::string Replace(const std::filesystem::path& file, std::string_view contents) override;
  SetAsideOutcome SetAside(const std::filesystem::path& file) override;
};

}  // namespace posix
