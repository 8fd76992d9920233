/*
 * Keeps a rewarded video loading or ready for as long as the surviving component lives. Start sets
 * up the SDK, the banner and the first video request. From then on Update drives everything: it
 * turns the flags raised by the SDK's events into the reward callback and further loads. A failed
 * load or a reward goes through a waiting routine that needs the device online, while a close
 * reloads directly.
 */
#include "ads/admob.h"

#include "ads/ad_host.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/services.h"

namespace pomrit {

void AdMob::Awake() {
  if (instance) {
    // A duplicate leaves owner_ false, so its Start does nothing even if it still runs.
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  owner_ = true;
  engine().DontDestroyOnLoad(gameObject());
}

void AdMob::Start() {
  if (!owner_) return;
  ads::AdSdk& sdk = ads::AdSdkHost::Sdk(engine());
  sdk.Initialize(engine().Setting("AdAppId"));
  // Must be set before the video request below, which loads with it.
  adUnitId = engine().Setting("AdRewardedUnitId");
  RequestBanner();
  RequestRewardBasedVideo();
}

void AdMob::RequestBanner() {
  ads::AdSdk& sdk = ads::AdSdkHost::Sdk(engine());
  sdk.CreateBanner(engine().Setting("AdBannerUnitId"), ads::AdSize::Banner, ads::AdPosition::Bottom)
      .LoadAd(ads::AdRequest::Builder().Build());
}

void AdMob::RequestRewardBasedVideo() {
  ads::AdSdk& sdk = ads::AdSdkHost::Sdk(engine());
  rewardBasedVideo = &sdk.RewardBasedVideo();
  // The static flag outlives a run: with handlers on serial 3 and an SDK of serial 4 it is
  // cleared, so the new video object gets its own handlers.
  if (handlersSdkSerial != sdk.serial()) rewardBasedEventHandlersSet = false;
  adRequest = ads::AdRequest::Builder().AddTestDevice(ads::kTestDeviceSimulator).Build();
  if (!rewardBasedEventHandlersSet) {
    // The handlers hold the flags, not this component.
    std::weak_ptr<Events> events = events_;
    auto raise = [events](std::atomic<bool> Events::*flag) {
      // Once the component has gone the lock fails and the event is dropped.
      if (auto e = events.lock()) (*e).*flag = true;
    };
    rewardBasedVideo->OnAdLoaded += [](const ads::AdEventArgs&) {};
    rewardBasedVideo->OnAdFailedToLoad += [raise](const ads::AdEventArgs&) { raise(&Events::failed); };
    rewardBasedVideo->OnAdOpening += [](const ads::AdEventArgs&) {};
    rewardBasedVideo->OnAdStarted += [](const ads::AdEventArgs&) {};
    rewardBasedVideo->OnAdRewarded += [raise](const ads::Reward&) { raise(&Events::rewarded); };
    rewardBasedVideo->OnAdClosed += [raise](const ads::AdEventArgs&) { raise(&Events::closed); };
    rewardBasedVideo->OnAdLeavingApplication += [](const ads::AdEventArgs&) {};
    rewardBasedEventHandlersSet = true;
    handlersSdkSerial = sdk.serial();
  }
  rewardBasedVideo->LoadAd(adRequest, adUnitId);
}

void AdMob::Show(std::function<void()> onRewarded) {
  // Returning here leaves the earlier rewardedHandler in place.
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
  rewardedHandler = std::move(onRewarded);
  rewardBasedVideo->Show();
}

bool AdMob::IsReady() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

engine::Routine AdMob::_waitConnectReward() {
  return [this, waited = false]() mutable {
    if (!waited) {
      waited = true;
      return engine::Wait::Seconds(1);
    }
    // Offline until 2.5 s after the start, the checks at 1 and 2 s wait again and the one at 3 s
    // requests.
    if (!engine().services().IsOnline()) return engine::Wait::Seconds(1);
    RequestRewardBasedVideo();
    return engine::Wait::Done();
  };
}

void AdMob::Update() {
  // Reading and clearing in one step loses no event raised meanwhile; repeats between two frames
  // count once.
  if (events_->rewarded.exchange(false)) {
    if (rewardedHandler) rewardedHandler();
    StartRoutine(_waitConnectReward());
  }
  if (events_->failed.exchange(false)) StartRoutine(_waitConnectReward());
  if (events_->closed.exchange(false)) {
    if (rewardBasedVideo && !rewardBasedVideo->IsLoaded()) rewardBasedVideo->LoadAd(adRequest, adUnitId);
  }
}

void RegisterAdMob(engine::ComponentRegistry& registry) {
  registry.Add<AdMob>("AdMob")
      .Op("RequestBanner", &AdMob::RequestBanner)
      .Op("RequestRewardBasedVideo", &AdMob::RequestRewardBasedVideo);
}

}  // namespace pomrit
