// Platform services, the log, settings trace, game settings and random numbers.

#include "engine/services.h"

#include <gmock/gmock.h>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/store/settings_store.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Boots an empty scene, so the trace holds just "scene S" when a test begins. The tests compare
// whole traces and count log lines, and would break if the scene held anything that writes to
// them.
class ServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    content.Scene("S", R"({"objects": []})");
    Start("S");
    ASSERT_TRUE(booted) << bootError;
  }
};

TEST_F(ServicesTest, OnlyHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Order matters here: the first refused entry, the plain http one, is the one expected in the
  // first log line below, and the two opened ones must come in the order in which the recorded
  // addresses are listed.
  const Case cases[] = {
      {"https://example.org/a", true},
      {"https://pomrit.example.com:8443/developers/1?x=1#top", true},
      {"http://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {" https://example.org", false},
      {"https:///etc/passwd", false},  // no host
      {"https://:443/", false},
      {"https://exa mple.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https://example.org/\x1b[2J", false},
      {"https://user@evil.example/", false},
      {"https://example..org/", false},
      {"https://example.org:99999/", false},
  };
  std::size_t refused = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(eng->services().OpenUrl(c.url), c.opened) << c.url;
    // Adds 1 for each case that must be refused, so a new row needs no change to the log count
    // below.
    refused += !c.opened;
  }
  // The headless services record what gets through, so a refused address must be missing here as
  // well as returning false.
  EXPECT_THAT(eng->headlessServices()->urls,
              ElementsAre("https://example.org/a", "https://pomrit.example.com:8443/developers/1?x=1#top"));
  EXPECT_EQ(trace.OfKind("url").size(), 2u);
  EXPECT_EQ(trace.OfKind("log").size(), refused);
  EXPECT_EQ(trace.OfKind("log")[0], "log OpenUrl refused a non-https address: http://example.org");
}

TEST_F(ServicesTest, ShareReachabilityLogAndSettings) {
  eng->services().Share("アプリ", eng->Setting("Link"));
  ASSERT_EQ(eng->headlessServices()->shares.size(), 1u);
  EXPECT_EQ(eng->headlessServices()->shares[0].url, "https://example.org/x");
  EXPECT_TRUE(eng->services().IsOnline());
  eng->headlessServices()->online = false;
  EXPECT_FALSE(eng->services().IsOnline());
  EXPECT_EQ(eng->Setting("Missing"), "");

  eng->log().Write("無事に見終わった");
  eng->settings().SetInt("CLEAR", 4);
  EXPECT_EQ(eng->settings().GetInt("CLEAR"), 4);
  // The whole trace in call order. Reading a setting, asking for the network state and looking up
  // a missing setting must leave no line.
  EXPECT_THAT(trace.lines, ElementsAre("scene S", "share アプリ https://example.org/x",
                                       "log 無事に見終わった", "pref CLEAR 4"));
}

TEST(RandomTest, SeededRangesAreClosedAndRepeatable) {
  // The first two share a seed and are drawn in step, one call each per turn, so an extra draw
  // from either would break the equality.
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  float lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Range(-2.5f, 2.5f);
    EXPECT_EQ(x, b.Range(-2.5f, 2.5f));
    // Once a difference is found the short circuit stops drawing from c, which is fine because
    // nothing compares it afterwards.
    differs = differs || x != c.Range(-2.5f, 2.5f);
    ASSERT_GE(x, -2.5f);
    ASSERT_LE(x, 2.5f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_TRUE(differs);
  // Shows that the draws reach near both ends: an even spread puts about 200 of 10000 draws in the
  // lowest 0.1 of a range 5 wide.
  EXPECT_LT(lo, -2.4f);
  EXPECT_GT(hi, 2.4f);
  EXPECT_EQ(a.Range(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    const int n = a.RangeInt(0, 3);
    // Unlike the float range, the integer one leaves out its upper bound: 0 to 3 gives 0, 1 or 2.
    ASSERT_TRUE(n >= 0 && n < 3);
  }
}

}  // namespace
}  // namespace enginetest
