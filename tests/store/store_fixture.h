#pragma once

#include <linux/capability.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/settings_store.h"
#include "platform/posix/posix_storage.h"

namespace store_test {

// A fresh folder under the system temp folder, removed (with everything in it) afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pomrit-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    // Tests make folders read-only; give the rights back so everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      ::chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Makes file modes bind this process for its lifetime, so a read-only folder is read-only even when the
// tests run as root: drops the capabilities that let root ignore modes (and takes them back afterwards).
class FileModesEnforced {
 public:
  FileModesEnforced() {
    if (::geteuid() == 0 && ::syscall(SYS_capget, &header_, saved_) == 0) {
      __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
      lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
      dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    TempDir probe;
    ::chmod(probe.path().c_str(), 0555);
    enforced_ = ::mkdir((probe.path() / "x").c_str(), 0755) != 0;
  }
  FileModesEnforced(const FileModesEnforced&) = delete;
  FileModesEnforced& operator=(const FileModesEnforced&) = delete;
  ~FileModesEnforced() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  // False when modes still do not bind (the capabilities could not be dropped); tests then skip.
  bool enforced() const { return enforced_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
  bool enforced_ = false;
};

// The storage the game uses on the desktop: files in a folder.
inline engine::Storage& Disk() {
  static posix::PosixStorage storage;
  return storage;
}

// Collects what the store logs.
struct LogLines {
  std::vector<std::string> lines;
  engine::SettingsStore::LogFn Fn() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

}  // namespace store_test
