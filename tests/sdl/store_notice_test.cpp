#include "platform/sdl/store_notice.h"

#include <gtest/gtest.h>

#include <sstream>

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
