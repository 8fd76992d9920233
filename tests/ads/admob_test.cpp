// AdMob and AdmobIn in a headless run: what the SDK's thread may do, the reload routine, the pacing.
#include "ads/admob.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "ads/ad_host.h"
#include "ads/admob_in.h"
#include "engine/audio/audio_source.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "frontend/game_main_manager.h"
#include "frontend/shell_world.h"

namespace {

using shelltest::kPersistent;
using shelltest::Scene;
using shelltest::ShellWorld;

constexpr const char* kStage = R"(, { "name": "GameManager", "components": [ { "type": "AdmobIn" } ] })";

class Adverts : public ::testing::Test {
 protected:
  void Boot() {
    world.Boot();
    world.Frame();
  }
  pomrit::ads::AdSdk& sdk() { return pomrit::ads::AdSdkHost::Sdk(world.engine()); }
  pomrit::AdmobIn& pacing() { return *world.engine().FindObjectOfType<pomrit::AdmobIn>(); }

  ShellWorld world{{{"Title", Scene(kPersistent)}, {"Stage", Scene(std::string(kPersistent) + kStage)}},
                   "Title"};
};

TEST_F(Adverts, StartUpInitialisesOnceWithOneBannerAndOneSetOfHandlers) {
  Boot();
  world.Seconds(0.6);
  for (int i = 0; i < 3; ++i) {
    world.engine().LoadScene(i % 2 ? "Title" : "Stage");
    world.Frames(2);
  }
  EXPECT_EQ(world.Count("ad init app-id"), 1);
  EXPECT_EQ(world.Count("ad banner banner-id"), 1);
  EXPECT_EQ(world.Count("ad load rewarded rewarded-id test"), 1) << world.Dump();
  EXPECT_EQ(world.engine().FindObjectsOfType<pomrit::AdMob>().size(), 1u);
  EXPECT_EQ(sdk().RewardBasedVideo().OnAdRewarded.size(), 1u);
  EXPECT_TRUE(sdk().RewardBasedVideo().IsLoaded());
}

TEST_F(Adverts, TheRewardHandlerRunsOnTheGameThreadAndOnlyTheLatestOne) {
  Boot();
  world.Seconds(0.6);
  pomrit::AdMob* admob = pomrit::AdMob::Instance();
  ASSERT_NE(admob, nullptr);
  int first = 0, latest = 0;
  std::thread::id ranOn;
  admob->Show([&] { ++first; });
  sdk().Close();  // closed without the reward: a new video loads at once
  world.Seconds(0.6);
  admob->Show([&] {
    ++latest;
    ranOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(sdk().Reward());
  world.Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(latest, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Adverts, ShowWithNothingLoadedDoesNothing) {
  world.Boot();
  int rewarded = 0;
  pomrit::AdMob::Instance()->Show([&] { ++rewarded; });
  EXPECT_EQ(sdk().showing(), pomrit::ads::AdKind::None);
  EXPECT_FALSE(sdk().Reward());
  world.Seconds(1);
  EXPECT_EQ(rewarded, 0);
}

// A reward earned while offline: the routine polls once a second and reloads at the first poll online.
TEST_F(Adverts, AReloadWaitsForTheNetworkAndPollsOnceASecond) {
  Boot();
  world.Seconds(0.6);
  pomrit::AdMob::Instance()->Show([] {});
  world.SetOnline(false);
  ASSERT_TRUE(sdk().Reward());
  world.Frame();
  const double rewarded = world.now();
  world.Seconds(3.3);
  EXPECT_EQ(world.Count("ad load rewarded"), 1) << "no load while offline";
  world.SetOnline(true);
  const double online = world.now();
  world.Seconds(1.1);
  const double reload = world.TimeOf("ad load rewarded", online);
  ASSERT_GT(reload, 0) << world.Dump();
  // Polls at 1, 2, 3, 4 s after the reward; the fourth is the first one online.
  EXPECT_NEAR(reload - rewarded, 4.0, 2.0 / 60) << world.Dump();
}

TEST_F(Adverts, AFailedLoadIsRetriedOnlyOnceOnline) {
  world.SetOnline(false);
  Boot();
  world.Seconds(2.0);
  EXPECT_EQ(world.Count("ad event failed"), 1);
  EXPECT_EQ(world.Count("ad load rewarded"), 1);
  world.SetOnline(true);
  world.Seconds(1.6);
  EXPECT_EQ(world.Count("ad load rewarded"), 2) << world.Dump();
  EXPECT_EQ(world.Count("ad event loaded"), 1) << world.Dump();
}

TEST_F(Adverts, InterstitialPacing) {
  struct Case {
    int stored, points;
    bool shown;
    int after;
  };
  const Case cases[] = {{5, 1, true, 0},  {4, 2, true, 0},      {5, 2, true, 0}, {3, 1, false, 4},
                        {0, 2, false, 2}, {INT_MAX, 2, true, 0}};  // the last one never wraps
  Boot();
  for (const Case& c : cases) {
    world.engine().LoadScene("Stage");
    world.Frames(2);
    world.Seconds(0.6);  // the stage's interstitial has loaded
    world.engine().settings().SetInt("INTER", c.stored);
    const int before = world.Count("ad show interstitial");
    pacing().ShowIn(c.points);
    EXPECT_EQ(world.Count("ad show interstitial") - before, c.shown ? 1 : 0) << c.stored << "+" << c.points;
    EXPECT_EQ(world.engine().settings().GetInt("INTER"), c.after) << c.stored << "+" << c.points;
    sdk().Close();
    world.Frame();
  }
}

TEST_F(Adverts, DueButNotLoadedLosesTheChance) {
  Boot();
  sdk().SetFill(false);
  world.engine().LoadScene("Stage");
  world.Seconds(0.7);
  world.engine().settings().SetInt("INTER", 5);
  pacing().ShowIn(1);
  EXPECT_EQ(world.Count("ad event failed interstitial"), 1);
  EXPECT_EQ(world.Count("ad show interstitial"), 0);
  EXPECT_EQ(world.engine().settings().GetInt("INTER"), 0);
}

TEST_F(Adverts, AClosedInterstitialReloadsAndStartsTheMusicNextFrame) {
  Boot();
  world.engine().LoadScene("Stage");
  world.Seconds(0.7);
  auto* manager = pomrit::GameMainManager::Instance(world.engine());
  ASSERT_NE(manager, nullptr);
  manager->StopBGM();
  world.engine().settings().SetInt("INTER", 6);
  pacing().ShowIn(0);
  ASSERT_EQ(sdk().showing(), pomrit::ads::AdKind::Interstitial);
  const int loads = world.Count("ad load interstitial");
  ASSERT_TRUE(sdk().Close());
  world.Frame();
  EXPECT_EQ(world.Count("log HandleAdClosed event received"), 1);
  EXPECT_EQ(world.Count("ad load interstitial"), loads + 1);
  EXPECT_TRUE(manager->audioSource()->IsPlaying()) << world.Dump();
}

}  // namespace

namespace {

std::string Label(ShellWorld& world, const char* path) {
  const engine::GameObject* object = world.engine().FindIncludingInactive(path);
  const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(no label at " + std::string(path) + ")";
}

// In the window the video plays for five seconds, then reports the reward and offers its close button.
TEST(WindowAdverts, TheVideoRewardsAfterFiveSecondsAndClosesByItsButton) {
  ShellWorld world({{"Title", Scene(kPersistent)}}, "Title", /*headless=*/false);
  world.Boot();
  world.Seconds(0.6);
  auto& host = pomrit::ads::AdSdkHost::For(world.engine());
  int rewarded = 0;
  pomrit::AdMob::Instance()->Show([&] { ++rewarded; });
  ASSERT_EQ(host.sdk().showing(), pomrit::ads::AdKind::RewardedVideo);
  engine::GameObject* close = world.engine().FindIncludingInactive("AdvertisingSdk/AdvertLayer/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeInHierarchy());
  EXPECT_EQ(Label(world, "AdvertisingSdk/AdvertLayer/Countdown"), "のこり 5 秒");

  world.Seconds(4.9);
  EXPECT_EQ(world.Count("ad event rewarded"), 0);
  EXPECT_EQ(Label(world, "AdvertisingSdk/AdvertLayer/Countdown"), "のこり 1 秒");
  world.Seconds(0.2);
  world.Frames(2);  // the SDK's thread reports, the next frame hands out the reward
  EXPECT_EQ(world.Count("ad event rewarded"), 1) << world.Dump();
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(close->activeInHierarchy());

  host.PushClose();
  world.Frames(2);
  EXPECT_EQ(host.sdk().showing(), pomrit::ads::AdKind::None);
  EXPECT_EQ(world.Count("ad event closed"), 1);
  EXPECT_FALSE(world.engine().FindIncludingInactive("AdvertisingSdk/AdvertLayer")->activeSelf());

  // A test banner says so on its strip.
  host.ShowBanner(true);
  EXPECT_EQ(Label(world, "AdvertisingSdk/BannerLayer/Banner/Text"), "テスト広告");
  host.ShowBanner(false);
  EXPECT_EQ(Label(world, "AdvertisingSdk/BannerLayer/Banner/Text"), "広告");
}

// A phone pauses the game under a full-screen advert: the window asks before each frame and then runs
// it with no game time, while the video counts down on the frame's real seconds and its close button
// still takes the tap. A headless run is never held: its script closes the advert when it likes.
TEST(WindowAdverts, AFullScreenAdvertHoldsTheGameWhileItsVideoRunsOnRealTime) {
  ShellWorld world({{"Title", Scene(kPersistent)}}, "Title", /*headless=*/false);
  world.Boot();
  world.Seconds(0.6);
  engine::Engine& engine = world.engine();
  const auto windowFrames = [&engine](int frames) {
    int held = 0;
    for (int i = 0; i < frames; ++i) {
      const bool hold = pomrit::ads::HoldGameUnderAdvert(engine, 1.0 / 60);
      held += hold;
      engine.RunFrame(hold ? 0 : 1.0 / 60);
    }
    return held;
  };
  EXPECT_EQ(windowFrames(6), 0);  // nothing shows: the game runs

  pomrit::AdMob::Instance()->Show([] {});
  const double shownAt = engine.time().time();
  EXPECT_EQ(windowFrames(190), 190);
  EXPECT_EQ(engine.time().time(), shownAt);
  EXPECT_EQ(Label(world, "AdvertisingSdk/AdvertLayer/Countdown"), "のこり 2 秒");
  windowFrames(120);  // the video has run its five seconds
  engine::GameObject* close = engine.FindIncludingInactive("AdvertisingSdk/AdvertLayer/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->activeInHierarchy());
  EXPECT_EQ(engine.time().time(), shownAt);

  pomrit::ads::AdSdkHost::For(engine).PushClose();
  EXPECT_EQ(windowFrames(6), 0);
  EXPECT_NEAR(engine.time().time(), shownAt + 0.1, 1e-9);
}

TEST(WindowAdverts, AHeadlessRunIsNeverHeld) {
  ShellWorld world({{"Title", Scene(kPersistent)}}, "Title");
  world.Boot();
  world.Seconds(0.6);
  pomrit::AdMob::Instance()->Show([] {});
  ASSERT_EQ(pomrit::ads::AdSdkHost::Sdk(world.engine()).showing(), pomrit::ads::AdKind::RewardedVideo);
  EXPECT_FALSE(pomrit::ads::HoldGameUnderAdvert(world.engine(), 1.0 / 60));
}

}  // namespace
