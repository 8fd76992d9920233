/*
 * Passes each call on to the matching pomrit::ads function with the held engine and returns any
 * text unchanged.
 */
#include "app/engine_ads.h"

#include "ads/ad_host.h"

namespace app {

std::string EngineAds::SetFill(bool fill) {
  return pomrit::ads::SetAdFill(engine_, fill);
}
std::string EngineAds::Reward() {
  return pomrit::ads::RewardAd(engine_);
}
std::string EngineAds::Close() {
  return pomrit::ads::CloseAd(engine_);
}
void EngineAds::Sync() {
  pomrit::ads::SyncAdvertising(engine_);
}

}  // namespace app
