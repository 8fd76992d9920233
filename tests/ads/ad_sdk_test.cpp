/*
 * Drives the scripted advert SDK against a fake game whose clock moves only when a test calls
 * Advance. Requests and reports are made on the test's thread, their events are raised on the
 * SDK's own thread, and Sync is the point where the two meet. The tests therefore call, advance,
 * and only then look at counters, lists and the trace. Loads take half a second of game time, so
 * advancing by 0.5 is what settles one.
 */
#include "ads/ad_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pomrit::ads {
namespace {

// A game side for the SDK: a clock the test moves, a reachability switch and the trace lines.
struct FakeGame {
  double time = 0;
  bool online = true;
  std::vector<std::string> trace;

  AdHost Host() {
    // The three callbacks capture this, so the game must stay in place and outlive the SDK; each
    // test declares it first for that reason.
    return AdHost{[this] { return time; }, [this] { return online; },
                  [this](const std::string& line) { trace.push_back(line); }};
  }
  // One frame boundary of a headless run.
  void Advance(AdSdk& sdk, double dt) {
    // The clock moves before Sync, so the SDK's time callback and the time handed to Sync agree.
    time += dt;
    sdk.Sync(time);
  }
};

AdRequest TestRequest() { return AdRequest::Builder().AddTestDevice(kTestDeviceSimulator).Build(); }

TEST(AdSdk, EventsArriveOnTheSdkThreadAndOnlyDuringSync) {
  FakeGame game;
  AdSdk sdk(AdMode::Scripted, game.Host());
  auto& video = sdk.RewardBasedVideo();
  std::atomic<int> loaded{0};
  std::thread::id raisedOn;
  video.OnAdLoaded += [&](const AdEventArgs&) {
    // A plain variable is enough here: it is written before the atomic counter goes up and read
    // only after Sync has returned.
    raisedOn = std::this_thread::get_id();
    ++loaded;
  };

  video.LoadAd(TestRequest(), "unit-r");
  // 0.5 s of game time must pass; the wall clock means nothing to it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Two steps of 0.25 add up to exactly 0.5 in floating point, so the second one lands on the due
  // time and the first is clearly short of it.
  game.Advance(sdk, 0.25);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(video.IsLoaded());
  game.Advance(sdk, 0.25);
  EXPECT_EQ(loaded, 1);  // Sync returned only after the handler ran
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_NE(raisedOn, std::this_thread::get_id());
  EXPECT_EQ(game.trace, (std::vector<std::string>{"load rewarded unit-r test", "event loaded"}));
}

TEST(AdSdk, LoadsFailWithoutFillOrNetwork) {
  struct Case {
    bool fill, online, loads;
  };
  // All four combinations of fill and network: only the first may load, and the other three must
  // each raise one failure on the video.
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                 Case{false, false, false}}) {
    FakeGame game;
    game.online = c.online;
    AdSdk sdk(AdMode::Scripted, game.Host());
    sdk.SetFill(c.fill);
    std::atomic<int> loaded{0}, failed{0};
    sdk.RewardBasedVideo().OnAdLoaded += [&](const AdEventArgs&) { ++loaded; };
    sdk.RewardBasedVideo().OnAdFailedToLoad += [&](const AdEventArgs&) { ++failed; };
    auto inter = sdk.CreateInterstitial("unit-i");
    std::atomic<int> interLoaded{0};
    inter->OnAdLoaded += [&](const AdEventArgs&) { ++interLoaded; };
    sdk.RewardBasedVideo().LoadAd(AdRequest::Builder().Build(), "unit-r");
    inter->LoadAd(AdRequest::Builder().Build());
    game.Advance(sdk, 0.5);
    EXPECT_EQ(loaded, c.loads ? 1 : 0) << c.fill << c.online;
    EXPECT_EQ(failed, c.loads ? 0 : 1) << c.fill << c.online;
    EXPECT_EQ(interLoaded, c.loads ? 1 : 0) << c.fill << c.online;
    EXPECT_EQ(inter->IsLoaded(), c.loads);
  }
}

TEST(AdSdk, ShownVideoReportsOnlyWhenToldAndIsUsedUp) {
  FakeGame game;
  AdSdk sdk(AdMode::Scripted, game.Host());
  auto& video = sdk.RewardBasedVideo();
  std::vector<std::string> seen;
  // The handlers append from the SDK's thread, hence the lock; the test reads the list only after
  // an Advance, when the queued events have been raised.
  std::mutex seenMutex;
  auto note = [&](std::string what) {
    std::lock_guard lock(seenMutex);
    seen.push_back(std::move(what));
  };
  video.OnAdOpening += [&](const AdEventArgs&) { note("opened"); };
  video.OnAdStarted += [&](const AdEventArgs&) { note("started"); };
  video.OnAdRewarded += [&](const Reward&) { note("rewarded"); };
  video.OnAdClosed += [&](const AdEventArgs&) { note("closed"); };

  EXPECT_FALSE(sdk.Reward());  // nothing shows yet
  video.Show();                // not loaded: nothing happens
  EXPECT_EQ(sdk.showing(), AdKind::None);

  video.LoadAd(TestRequest(), "u");
  game.Advance(sdk, 0.5);
  video.Show();
  // Showing uses the loaded video up, so another LoadAd is needed before it could show again.
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_EQ(sdk.showing(), AdKind::RewardedVideo);
  for (int frame = 0; frame < 600; ++frame) game.Advance(sdk, 1.0 / 60);  // ten seconds: no reward
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started"}));

  EXPECT_TRUE(sdk.Reward());
  EXPECT_FALSE(sdk.Reward());  // one reward per showing
  EXPECT_TRUE(sdk.Close());
  EXPECT_FALSE(sdk.Close());
  // Reward and Close only report; the two events reach the handlers during this Sync.
  game.Advance(sdk, 0.02);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "started", "rewarded", "closed"}));
  EXPECT_EQ(sdk.showing(), AdKind::None);
}

TEST(AdSdk, DestroyedInterstitialRaisesNothing) {
  FakeGame game;
  AdSdk sdk(AdMode::Scripted, game.Host());
  std::atomic<int> events{0};
  auto inter = sdk.CreateInterstitial("i");
  inter->OnAdLoaded += [&](const AdEventArgs&) { ++events; };
  inter->OnAdClosed += [&](const AdEventArgs&) { ++events; };
  inter->LoadAd(AdRequest::Builder().Build());
  // Destroyed while its load is still pending; the full second that follows is twice the load
  // time, so a load that survived would be counted.
  inter->Destroy();
  game.Advance(sdk, 1.0);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(inter->IsLoaded());
  inter->Show();
  EXPECT_EQ(sdk.showing(), AdKind::None);

  // A shown one that is destroyed before it closes says nothing either.
  auto second = sdk.CreateInterstitial("i");
  second->OnAdClosed += [&](const AdEventArgs&) { ++events; };
  second->LoadAd(AdRequest::Builder().Build());
  game.Advance(sdk, 0.5);
  second->Show();
  EXPECT_EQ(sdk.showing(), AdKind::Interstitial);
  // Deletes the object while its advert is on show. The SDK still counts the advert as showing, so
  // Close succeeds, but the closed event has no one to go to.
  second.reset();
  EXPECT_TRUE(sdk.Close());
  game.Advance(sdk, 0.02);
  EXPECT_EQ(events, 0);
}

TEST(AdSdk, InterstitialOutlivingTheSdkIsHarmless) {
  FakeGame game;
  std::unique_ptr<InterstitialAd> inter;
  {
    AdSdk sdk(AdMode::Scripted, game.Host());
    inter = sdk.CreateInterstitial("i");
    inter->LoadAd(AdRequest::Builder().Build());
  }
  // The SDK is gone by now, with a load still pending in it; each call on the survivor must do
  // nothing and not reach back into it.
  inter->LoadAd(AdRequest::Builder().Build());
  inter->Show();
  EXPECT_FALSE(inter->IsLoaded());
}

TEST(AdSdk, TraceKeepsCallAndEventOrder) {
  FakeGame game;
  AdSdk sdk(AdMode::Scripted, game.Host());
  sdk.Initialize("app");
  sdk.CreateBanner("b", AdSize::Banner, AdPosition::Bottom).LoadAd(AdRequest::Builder().Build());
  sdk.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);  // the one banner stays
  auto inter = sdk.CreateInterstitial("i");
  inter->LoadAd(AdRequest::Builder().Build());
  game.Advance(sdk, 0.5);
  inter->Show();
  // Close comes before Destroy, so its event is already waiting when the interstitial goes. The
  // Sync below must drop it, which is why no closed line ends the trace.
  sdk.Close();
  inter->Destroy();
  game.Advance(sdk, 0.02);
  EXPECT_EQ(game.trace, (std::vector<std::string>{
                            "init app", "banner b", "load banner", "create interstitial i",
                            "load interstitial i", "event loaded interstitial", "show interstitial",
                            "destroy interstitial"}))
      << "events of a destroyed interstitial are dropped, even when already queued";
}

}  // namespace
}  // namespace pomrit::ads
