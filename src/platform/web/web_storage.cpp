#include "platform/web/web_storage.h"

namespace web {
namespace {

class NoLock : public engine::FolderLock {
 public:
  State state() const override { return State::Unlocked; }
};

}  // namespace

std::unique_ptr<engine::FolderLock> WebStorage::LockFolder(const std::filesystem::path&) {
  return std::make_unique<NoLock>();
}

}  // namespace web
