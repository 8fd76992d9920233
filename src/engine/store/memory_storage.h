#pragma once

// Settings kept in memory only, for runs that must leave nothing behind (tests of the layers below the
// platform, which have no files of their own to keep). Like HeadlessServices, it stands in for a platform.

#include <map>

#include "engine/store/storage.h"

namespace engine {

class MemoryStorage : public Storage {
 public:
  std::filesystem::path DefaultFolder() const override { return "memory"; }
  bool FolderExists(const std::filesystem::path& folder) const override { return folders_.count(folder) > 0; }
  std::string CreateFolder(const std::filesystem::path& folder) override {
    folders_[folder] = true;
    return {};
  }
  std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path&) override;
  void RemoveStaleTemps(const std::filesystem::path&, std::string_view) override {}
  ReadOutcome Read(const std::filesystem::path& file, std::size_t maxBytes) override;
  std::string Replace(const std::filesystem::path& file, std::string_view contents) override {
    files_[file] = std::string(contents);
    return {};
  }
  SetAsideOutcome SetAside(const std::filesystem::path& file) override;

 private:
  std::map<std::filesystem::path, bool> folders_;
  std::map<std::filesystem::path, std::string> files_;
};

}  // namespace engine
