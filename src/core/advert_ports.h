#pragma once
// What stage play asks of the adverts: points towards the next interstitial, and a rewarded video
// whose reward opens the answer. The advert components (src/ads) provide them.
#include <functional>

namespace engine {
class Engine;
}

namespace pomrit {

// The stage's interstitial pacing, on the "GameManager" object beside the controller.
class InterstitialPacing {
 public:
  // A clear adds 1, a game over 2.
  virtual void ShowIn(int points) = 0;

 protected:
  ~InterstitialPacing() = default;
};

// The persistent rewarded video.
class RewardedVideo {
 public:
  // Shows the video if one is loaded and remembers `onRewarded` for its reward; else does nothing.
  // The handler runs on the game thread.
  virtual void Show(std::function<void()> onRewarded) = 0;
  // A video is loaded: Show would show it.
  virtual bool IsReady() const = 0;

 protected:
  ~RewardedVideo() = default;
};

// The persistent rewarded video, or none.
RewardedVideo* FindRewardedVideo(engine::Engine& engine);

}  // namespace pomrit
