/*
 * Passes one registry in turn to the rewarded, interstitial and SDK host registration functions.
 */
#include "ads/register_ads.h"

#include "ads/ad_host.h"
#include "ads/admob.h"
#include "ads/admob_in.h"

namespace pomrit {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  RegisterAdMob(registry);
  RegisterAdmobIn(registry);
  ads::RegisterAdSdkHost(registry);
}

}  // namespace pomrit
