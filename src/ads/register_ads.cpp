#include "ads/register_ads.h"

#include "ads/ad_host.h"
#include "ads/admob.h"
#include "ads/admob_in.h"

namespace pomrit {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  AdMob::Register(registry);
  AdmobIn::Register(registry);
  ads::AdSdkHost::Register(registry);
}

}  // namespace pomrit
