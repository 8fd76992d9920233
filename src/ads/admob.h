#pragma once
// The persistent rewarded-advert component. When it first starts it initialises the advertising SDK,
// puts the banner at the bottom of the screen for the rest of the run and keeps one rewarded video
// loaded. A hint or the epilogue hands Show() what to run once the player has earned the reward.
//
// The SDK reports on its own thread. Its events here only raise flags; the next frame's Update runs
// the reward handler, the reload routine and the reloads on the game thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_sdk.h"
#include "core/advert_ports.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class AdMob : public engine::Component, public RewardedVideo {
 public:
  std::string adUnitId;
  ads::AdRequest adRequest;
  ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared object; not owned
  std::function<void()> rewardedHandler;
  // The event handlers are on the shared video object (once per run).
  static inline bool rewardBasedEventHandlersSet = false;
  // Which run's SDK they are on: a later run in the same process (tests) has an SDK of its own.
  static inline uint64_t handlersSdkSerial = 0;

  // The one persistent component, none before it loads and once it is gone.
  static AdMob* Instance() { return instance.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows the video if one is loaded, remembering `onRewarded` for its reward; else does nothing.
  // The handler runs on the game thread, in the frame after the reward.
  void Show(std::function<void()> onRewarded) override;
  bool IsReady() const override;

  void RequestBanner();
  void RequestRewardBasedVideo();

  // The SDK's events. Called on the SDK's thread: each only raises a flag.
  void HandleRewardBasedVideoLoaded(const ads::AdEventArgs&) {}
  void HandleRewardBasedVideoFailedToLoad(const ads::AdEventArgs&) { events_->failed = true; }
  void HandleRewardBasedVideoOpened(const ads::AdEventArgs&) {}
  void HandleRewardBasedVideoStarted(const ads::AdEventArgs&) {}
  void HandleRewardBasedVideoRewarded(const ads::Reward&) { events_->rewarded = true; }
  void HandleRewardBasedVideoClosed(const ads::AdEventArgs&) { events_->closed = true; }
  void HandleRewardBasedVideoLeftApplication(const ads::AdEventArgs&) {}

  // The reload routine: polls reachability once a second and requests a video once online.
  engine::Routine _waitConnectReward();

 private:
  // Shared with the handlers on the SDK's thread, so they never outlive what they write to.
  struct Events {
    std::atomic<bool> failed{false};
    std::atomic<bool> rewarded{false};
    std::atomic<bool> closed{false};
  };
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
  bool owner_ = false;  // this is the instance (not a duplicate on its way out)

  static inline engine::ComponentRef<AdMob> instance;
};

void RegisterAdMob(engine::ComponentRegistry& registry);

}  // namespace pomrit
