// The roads through the credits, the clear scene and the epilogue, played by the real binary.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_helper.h"

namespace {

TEST(CreditRoads, TheProfileLinksOpenSilentlyAndBackReturnsToTheTitleWithTheButtonSound) {
  const auto run = e2e::RunScript(
      "tap button:TitleManager.PushCredit\n"
      "until \"scene CreditScene\" 3\n"
      "wait 0.6\n"
      "tap button:KaihatuScript.VelmoButton\n"
      "tap button:KaihatuScript.QuarinButton\n"
      "tap button:KaihatuScript.BackButton\n"
      "until \"scene TitleScene\" 3\n",
      {});
  ASSERT_EQ(run.exitCode, 0) << run.errors << run.Text();
  const int entered = run.Index("scene CreditScene");
  const int first = run.Index("url https://pomrit.example.com/developers/1", entered);
  const int second = run.Index("url https://pomrit.example.com/developers/2", first);
  ASSERT_GE(first, 0) << run.Text();
  ASSERT_GE(second, 0) << run.Text();
  // The links make no sound: the first sound in the credits is the back button's.
  const int sound = run.IndexOfPrefix("sound", entered);
  EXPECT_EQ(sound, run.IndexOfPrefix("sound KaihatuScript ButtonSE", entered)) << run.Text();
  EXPECT_GT(sound, second);
  EXPECT_GT(run.Index("scene TitleScene", entered), sound);
}

}  // namespace
