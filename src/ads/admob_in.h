#pragma once
// Interstitial pacing: stage endings add points to the stored "INTER" (a clear 1, a game over 2); at 6
// or more the interstitial shows if it is ready and the count starts again from 0. Each stage scene
// carries one, beside its stage controller; every entry into a stage loads a fresh interstitial.
#include <atomic>
#include <memory>

#include "ads/ad_sdk.h"
#include "core/advert_ports.h"
#include "engine/component.h"

namespace engine {
class ComponentRegistry;
}

namespace pomrit {

class AdmobIn : public engine::Component, public InterstitialPacing {
 public:
  static constexpr int kDue = 6;

  std::unique_ptr<ads::InterstitialAd> interstitial;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowIn(int num) override;
  void RequestInterstitial();
  // The SDK's closed event, on the SDK's thread: only raises the flag.
  void HandleInterstitialClosed(const ads::AdEventArgs&) { *ShowFlag = true; }

  // An interstitial has closed: the next frame starts a fresh one loading and the music again.
  bool showFlag() const { return *ShowFlag; }

 private:
  // Shared with the handler on the SDK's thread.
  std::shared_ptr<std::atomic<bool>> ShowFlag = std::make_shared<std::atomic<bool>>(false);
};

void RegisterAdmobIn(engine::ComponentRegistry& registry);

}  // namespace pomrit
