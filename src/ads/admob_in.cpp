#include "ads/admob_in.h"

#include <algorithm>
#include <climits>

#include "ads/ad_host.h"
#include "core/stage_shell.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace pomrit {

void AdmobIn::Start() {
  RequestInterstitial();
  *ShowFlag = false;
}

void AdmobIn::OnDestroy() {
  // The interstitial of a stage that is left goes with it.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void AdmobIn::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = ads::AdSdkHost::Sdk(engine()).CreateInterstitial(engine().Setting("AdInterstitialUnitId"));
  std::weak_ptr<std::atomic<bool>> flag = ShowFlag;
  interstitial->OnAdClosed += [flag](const ads::AdEventArgs&) {
    if (auto f = flag.lock()) *f = true;
  };
  interstitial->LoadAd(ads::AdRequest::Builder().Build());
}

void AdmobIn::ShowIn(int num) {
  auto& settings = engine().settings();
  // The count stops at the top of an int (a stored value that was tampered with) instead of wrapping.
  const long long count = static_cast<long long>(settings.GetInt("INTER", 0)) + num;
  settings.SetInt("INTER", static_cast<int>(std::clamp<long long>(count, INT_MIN, INT_MAX)));
  if (settings.GetInt("INTER", 0) >= kDue) {
    // Due but not loaded: that chance is lost, the count starts again all the same.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    settings.SetInt("INTER", 0);
  }
}

void AdmobIn::Update() {
  if (!ShowFlag->exchange(false)) return;
  engine().log().Write("HandleAdClosed event received");
  RequestInterstitial();
  if (auto* shell = FindStageShell(engine())) shell->StartBGM();
}

void RegisterAdmobIn(engine::ComponentRegistry& registry) {
  registry.Add<AdmobIn>("AdmobIn")
      .Op("ShowIn", &AdmobIn::ShowIn)
      .Op("RequestInterstitial", &AdmobIn::RequestInterstitial);
}

}  // namespace pomrit
