/*
 * Keeps each file as a string in a map keyed by path, so setting a file aside only moves its text
 * to a new key.
 */
#include "engine/store/memory_storage.h"

namespace engine {
namespace {

// One game per memory: nobody else can write it.
class MemoryLock : public FolderLock {
 public:
  State state() const override { return State::Held; }
};

}  // namespace

std::unique_ptr<FolderLock> MemoryStorage::LockFolder(const std::filesystem::path&) {
  return std::make_unique<MemoryLock>();
}

ReadOutcome MemoryStorage::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  ReadOutcome out;
  const auto found = files_.find(file);
  if (found == files_.end()) return out;
  out.exists = true;
  // An oversized entry still counts as existing, but its contents stay empty and the error gives
  // its size.
  if (found->second.size() > maxBytes) {
    out.error = "is far too large (" + std::to_string(found->second.size()) + " bytes)";
  } else {
    out.contents = found->second;
  }
  return out;
}

Storage::SetAsideOutcome MemoryStorage::SetAside(const std::filesystem::path& file) {
  SetAsideOutcome out;
  const auto found = files_.find(file);
  if (found == files_.end()) {
    out.result = SetAsideOutcome::Result::Gone;
    return out;
  }
  // Takes the lowest free number: with .bad-1 present, the text goes to .bad-2.
  for (int n = 1;; ++n) {
    out.aside = file;
    out.aside += ".bad-" + std::to_string(n);
    if (files_.count(out.aside) == 0) break;
  }
  // Inserting into a std::map leaves iterators valid, so found can still be erased afterwards.
  files_[out.aside] = std::move(found->second);
  files_.erase(found);
  out.result = SetAsideOutcome::Result::Moved;
  return out;
}

}  // namespace engine
