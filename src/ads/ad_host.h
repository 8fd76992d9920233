#pragma once
// Where the advertising SDK lives in a run: a hidden persistent object, made the first time anything
// asks for the SDK, that owns it, hands it the game's clock, reachability and trace, and draws what it
// shows (the banner strip, the full-screen adverts). One per engine; it ends with the run.
//
// Driver hooks (headless scripts):
//   SyncAdvertising(engine)        once between frames: every SDK event due by the current game time is
//                                  raised on the SDK's thread and handled before this returns
//   SetAdFill(engine, on)          "ad fill on|off"
//   RewardAd(engine), CloseAd(engine)  "ad reward" / "ad close"; an error message when nothing shows
// The host also syncs once a frame itself, so a run without the driver still gets its events.
//
// Window hook:
//   HoldGameUnderAdvert(engine, s) before each of the window's frames, with its real seconds: true
//                                  while a full-screen advert is on screen. A phone pauses an app under
//                                  such an advert, so the window then runs the frame with no game time
//                                  passing (taps still reach the advert's close button) while the
//                                  advert's own countdown runs on the real seconds. Headless runs never
//                                  hold: their adverts close when the script says.
#include <memory>
#include <string>

#include "ads/ad_sdk.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace pomrit::ads {

class AdSdkHost : public engine::Component, public AdView {
 public:
  // The run's host, made on first use.
  static AdSdkHost& For(engine::Engine& engine);
  static AdSdk& Sdk(engine::Engine& engine) { return For(engine).sdk(); }

  AdSdk& sdk();

  void Update() override;
  void OnDestroy() override;

  // AdView
  void ShowBanner(bool testAdvert) override;
  void ShowAdvert(AdKind kind, bool testAdvert) override;
  void HideAdvert() override;
  void VideoRewarded() override;

  // The close button of the advert on screen.
  void PushClose();
  // The phone's back key: true while a full-screen advert is on screen, which takes the key whatever
  // it does with it. It closes the advert where the advert offers its close (a scripted run: always,
  // as "ad close" would); a video still counting down keeps it.
  bool BackKey();
  // The window's frame of `seconds` comes: true when a full-screen advert covers the game (the window's
  // adverts only), which then stands still while the advert runs on.
  bool HoldGame(double seconds);

 private:
  void Build();
  void RunVideo(double seconds);
  engine::GameObject& Layer(const std::string& name, int order);

  std::unique_ptr<AdSdk> sdk_;
  engine::ObjectRef banner_;
  engine::ObjectRef bannerText_;
  engine::ObjectRef overlay_;
  engine::ObjectRef testLabel_;
  engine::ObjectRef title_;
  engine::ObjectRef countdown_;
  engine::ObjectRef closeButton_;
  AdKind shown_ = AdKind::None;
  double videoLeft_ = 0;
};

void SyncAdvertising(engine::Engine& engine);
std::string SetAdFill(engine::Engine& engine, bool fill);
std::string RewardAd(engine::Engine& engine);
std::string CloseAd(engine::Engine& engine);
bool HoldGameUnderAdvert(engine::Engine& engine, double seconds);
// The back key, offered to the advert first: true when a full-screen advert took it.
bool BackKeyOnAdvert(engine::Engine& engine);

void RegisterAdSdkHost(engine::ComponentRegistry& registry);

}  // namespace pomrit::ads
