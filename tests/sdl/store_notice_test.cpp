#include "platform/sdl/store_notice.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/store/memory_storage.h"
#include "store/store_fixture.h"

namespace sdlfront {
namespace {

// A folder whose name is too long to open: the store can neither read nor save there.
TEST(StoreNotice, TellsThePlayerAndTheTerminalOfEachTroubleOnceForAWhile) {
  store_test::TempDir dir;
  engine::SettingsStore store(dir.path() / std::string(300, 'd'), store_test::Disk(), [](const std::string&) {});
  StoreNotice notice("not read", "not saved");
  std::ostringstream err;

  EXPECT_EQ(notice.Update(store, 1000, err), "not read");
  EXPECT_NE(err.str().find("pomrit: settings: "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("File name too long"), std::string::npos) << err.str();
  const std::string told = err.str();
  EXPECT_EQ(notice.Update(store, 1000 + StoreNotice::kNoticeMs - 1, err), "not read");
  EXPECT_EQ(notice.Update(store, 1000 + StoreNotice::kNoticeMs, err), "");
  EXPECT_EQ(err.str(), told) << "each trouble goes to the terminal once";

  store.SetInt("CLEAR", 4);
  EXPECT_EQ(notice.Update(store, 9000, err), "not saved");
  EXPECT_NE(err.str().find("not saving CLEAR=4"), std::string::npos) << err.str();
}

// A browser that refuses its storage (a private mode) or whose storage is full refuses every write: the
// player is told once, not at every step of progress, and told again only if saving stops working after
// it had worked again.
TEST(StoreNotice, TellsOfARunOfFailedSavesOnce) {
  struct Refusing : engine::MemoryStorage {
    bool refuse = true;
    std::string Replace(const std::filesystem::path& file, std::string_view contents) override {
      return refuse ? "QuotaExceededError" : MemoryStorage::Replace(file, contents);
    }
  } storage;
  engine::SettingsStore store("memory", storage, [](const std::string&) {});
  StoreNotice notice("not read", "not saved");
  std::ostringstream err;

  store.SetInt("ASOBIKATA", 1);
  EXPECT_EQ(notice.Update(store, 1000, err), "not saved");
  store.SetInt("CLEAR", 1);
  EXPECT_EQ(notice.Update(store, 1000 + StoreNotice::kNoticeMs, err), "") << "told again while nothing changed";
  EXPECT_NE(err.str().find("not save CLEAR=1"), std::string::npos) << "the terminal hears of each: " << err.str();

  storage.refuse = false;
  store.SetInt("CLEAR", 2);
  EXPECT_TRUE(store.Saved());
  EXPECT_EQ(notice.Update(store, 9000, err), "");
  storage.refuse = true;
  store.SetInt("CLEAR", 3);
  EXPECT_EQ(notice.Update(store, 9001, err), "not saved") << "saving stopped again: told again";
}

TEST(StoreNotice, SaysNothingWhileTheStoreIsFine) {
  store_test::TempDir dir;
  engine::SettingsStore store(dir.path(), store_test::Disk(), [](const std::string&) {});
  store.SetInt("CLEAR", 4);
  StoreNotice notice("", "");
  std::ostringstream err;
  EXPECT_EQ(notice.Update(store, 0, err), "");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace sdlfront
