/*
 * Puts the advertising SDK into the game: one object that outlives scene loads owns the SDK, acts
 * as its view and draws the banner and the full-screen advert from objects built once and then
 * shown or hidden. Headless runs are scripted and only sync the SDK with the clock; live runs pump
 * it every frame and count a rewarded video down, either from the frame's own time or from the
 * time a holding window passes in. The kind of advert on show, kept by the show and hide calls,
 * decides whether the countdown runs and the game is held. The functions at the end are the
 * engine-level entry points.
 */
#include "ads/ad_host.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/services.h"
#include "engine/text/text_tables.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace pomrit::ads {

namespace {

// Adverts draw over the game but under the scene fader's cover.
constexpr int kBannerOrder = 90000;
// Above the banner's order, so a full-screen advert covers the banner as well.
constexpr int kAdvertOrder = 95000;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.17f, 0.17f, 0.17f, 1};
constexpr engine::Color kGold{0.96f, 0.77f, 0.26f, 1};

// The last host found, so that a frame's sync does not search the scene.
engine::ComponentRef<AdSdkHost>& Cached() {
  static engine::ComponentRef<AdSdkHost> host;
  return host;
}

// Finds a host but never makes one. The cache is a single slot for the whole process, so a hit
// counts only when that host belongs to the engine asked about. A failed search is not remembered,
// and the next call searches again.
AdSdkHost* Existing(engine::Engine& engine) {
  if (AdSdkHost* host = Cached().get(); host && &host->engine() == &engine) return host;
  AdSdkHost* host = engine.FindObjectOfType<AdSdkHost>(true);
  if (host) Cached() = host;
  return host;
}

engine::GameObject& Child(engine::Engine& engine, engine::GameObject& parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& object = engine.CreateObject(name, &parent);
  object.SetLocalPosition({position.x, position.y, 0});
  object.SetRectSize(size);
  return object;
}

engine::Image& AddImage(engine::GameObject& object, const char* sprite, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, float size, engine::Color color) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.size = size;
  label.color = color;
  return label;
}

// Drops the key together with the old words, so a label that last spoke a table entry does not
// keep that key beside its new literal text. An object that is gone or has no label is passed
// over.
void SetText(const engine::ObjectRef& object, const std::string& text) {
  if (auto* o = object.get())
    if (auto* label = o->GetComponent<engine::Text>()) {
      label->text = text;
      label->key = {};
    }
}

// The advert's own words follow the game's language when its text tables have them, and are the
// advert's Japanese otherwise (a content folder of tests has no tables).
void SayText(engine::Text& label, const char* key, const char* japanese) {
  if (label.engine().texts().Has(key)) {
    label.Say(key);
  } else {
    label.text = japanese;
    label.key = {};
  }
}

void SayText(const engine::ObjectRef& object, const char* key, const char* japanese) {
  if (auto* o = object.get())
    if (auto* label = o->GetComponent<engine::Text>()) SayText(*label, key, japanese);
}

// The whole seconds still to watch, rounded up so the last second reads 1, not 0.
std::string CountdownText(engine::Engine& engine, double secondsLeft) {
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  if (!engine.texts().Has("Ads.Countdown")) return "のこり " + seconds + " 秒";
  std::string words = engine.Words("Ads.Countdown");
  // Only the first {n} is replaced, 3 being its length; a translation without the mark is shown as
  // it stands.
  if (const auto at = words.find("{n}"); at != std::string::npos) words.replace(at, 3, seconds);
  return words;
}

}  // namespace

// Makes the host on first use. It has to survive scene loads because the SDK and its state live in
// it, and it is built before it is returned so that the show calls find their objects.
AdSdkHost& AdSdkHost::For(engine::Engine& engine) {
  if (AdSdkHost* host = Existing(engine)) return *host;
  engine::GameObject& object = engine.CreateObject("AdvertisingSdk");
  engine.DontDestroyOnLoad(object);
  auto& host = object.AddComponent<AdSdkHost>();
  host.Build();
  Cached() = &host;
  return host;
}

// The SDK is made on the first call, not with the host. Code that must not start it tests sdk_
// instead. The callbacks hold the engine by reference, so the SDK must be gone before the engine
// is; OnDestroy sees to that.
AdSdk& AdSdkHost::sdk() {
  if (!sdk_) {
    engine::Engine& e = engine();
    AdHost host{[&e] { return e.time().unscaledTime(); }, [&e] { return e.services().IsOnline(); },
                [&e](const std::string& line) { e.trace().Emit("ad", line); }};
    sdk_ = std::make_unique<AdSdk>(e.config().headless ? AdMode::Scripted : AdMode::Live, std::move(host));
    sdk_->SetView(this);
  }
  return *sdk_;
}

void AdSdkHost::OnDestroy() {
  // Joins the SDK's thread before anything it reports to is gone.
  sdk_.reset();
}

engine::GameObject& AdSdkHost::Layer(const std::string& name, int order) {
  engine::GameObject& layer =
      Child(engine(), gameObject(), name, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  layer.AddComponent<engine::Panel>().order = order;
  return layer;
}

// Runs once, from For. Both layers start hidden, and the parts that change later are kept as
// references, so showing an advert creates no objects.
void AdSdkHost::Build() {
  engine::Engine& e = engine();

  // The banner: a strip over the bottom 112 units of the canvas.
  engine::GameObject& bannerLayer = Layer("BannerLayer", kBannerOrder);
  bannerLayer.SetRectSize({0, 0});
  // A centre at y -584 and a height of 112 span -640 to -528, measured from the middle of the
  // canvas.
  engine::GameObject& banner = Child(e, bannerLayer, "Banner", {0, -584}, {engine::kCanvasWidth, 112});
  AddImage(banner, "rect", {0.90f, 0.92f, 0.94f, 1});
  engine::GameObject& bannerText = Child(e, banner, "Text", {0, 0}, {680, 90});
  SayText(AddText(bannerText, "", 24, {0.45f, 0.48f, 0.52f, 1}), "Ads.Banner", "広告");
  bannerLayer.SetActive(false);
  banner_ = bannerLayer;
  bannerText_ = bannerText;

  // A shown advert covers the whole screen and takes every tap.
  engine::GameObject& overlay = Layer("AdvertLayer", kAdvertOrder);
  AddImage(overlay, "rect", {0.08f, 0.09f, 0.12f, 1});
  engine::GameObject& picture = Child(e, overlay, "Picture", {0, 280}, {200, 200});
  AddImage(picture, "emoji:🎬", kWhite).raycastTarget = false;
  engine::GameObject& testLabel = Child(e, overlay, "TestLabel", {0, 520}, {680, 80});
  engine::Text& testText = AddText(testLabel, "", 32, kGold);
  testText.bold = true;
  SayText(testText, "Ads.Test", "テスト広告");
  engine::GameObject& title = Child(e, overlay, "Title", {0, 80}, {680, 200});
  AddText(title, "", 48, kWhite);
  engine::GameObject& countdown = Child(e, overlay, "Countdown", {0, -60}, {680, 80});
  AddText(countdown, "", 32, kWhite);
  engine::GameObject& close = Child(e, overlay, "Close", {0, -380}, {280, 96});
  AddImage(close, "round", kWhite);
  close.AddComponent<engine::Button>().AddListener([this] { PushClose(); });
  engine::GameObject& closeText = Child(e, close, "Text", {0, 0}, {260, 80});
  SayText(AddText(closeText, "", 32, kInk), "Ads.Close", "とじる");
  overlay.SetActive(false);
  overlay_ = overlay;
  testLabel_ = testLabel;
  title_ = title;
  countdown_ = countdown;
  closeButton_ = close;
}

void AdSdkHost::ShowBanner(bool testAdvert) {
  SetActive(banner_, true);
  if (testAdvert) {
    SayText(bannerText_, "Ads.Test", "テスト広告");
  } else {
    SayText(bannerText_, "Ads.Banner", "広告");
  }
}

// A live rewarded video starts its countdown with no way to close it; any other live advert can be
// closed at once. A scripted video shows no countdown, because nothing runs it down in that mode.
void AdSdkHost::ShowAdvert(AdKind kind, bool testAdvert) {
  shown_ = kind;
  const bool live = sdk_ && sdk_->mode() == AdMode::Live;
  SetActive(overlay_, true);
  SetActive(testLabel_, testAdvert);
  if (kind == AdKind::RewardedVideo) {
    SayText(title_, "Ads.Video", "動画広告");
  } else {
    SayText(title_, "Ads.Banner", "広告");
  }
  if (kind == AdKind::RewardedVideo) {
    videoLeft_ = kVideoLength;
    SetText(countdown_, live ? CountdownText(engine(), videoLeft_) : "");
    // A scripted run closes its adverts with "ad close"; the button is the window's.
    SetActive(closeButton_, false);
  } else {
    SetText(countdown_, "");
    SetActive(closeButton_, live);
  }
}

// In live mode this is the moment the close button appears, so a video cannot be left by it before
// the reward.
void AdSdkHost::VideoRewarded() {
  SayText(countdown_, "Ads.Rewarded", "ごほうびをゲットしました");
  SetActive(closeButton_, sdk_ && sdk_->mode() == AdMode::Live);
}

// Clearing the kind also stops the countdown and releases the game, whatever time the video had
// left.
void AdSdkHost::HideAdvert() {
  shown_ = AdKind::None;
  SetActive(overlay_, false);
}

void AdSdkHost::PushClose() {
  if (sdk_) sdk_->Close();
}

// True means the advert took the key, even if nothing closed: during an unrewarded live video the
// button is hidden and the press is swallowed, so it does not reach the game beneath.
bool AdSdkHost::BackKey() {
  if (!sdk_ || sdk_->showing() == AdKind::None) return false;
  if (sdk_->mode() == AdMode::Scripted) {
    (void)sdk_->Close();
  } else if (closeButton_ && closeButton_->activeSelf()) {
    PushClose();
  }
  return true;
}

void AdSdkHost::Update() {
  if (!sdk_) return;
  const double now = engine().time().unscaledTime();
  if (sdk_->mode() == AdMode::Scripted) {
    sdk_->Sync(now);
    return;
  }
  sdk_->Pump(now);
  // Under a window that holds the game for its adverts the frame has no time: the hold ran the video.
  RunVideo(engine().time().unscaledDeltaTime());
}

// Callers must have checked that the SDK exists. With 0.01 s left, a 0.016 s frame takes the rest
// below zero and asks for the reward; later calls stop at the first test, so the countdown asks
// once per video.
void AdSdkHost::RunVideo(double seconds) {
  if (shown_ != AdKind::RewardedVideo || videoLeft_ <= 0 || seconds <= 0) return;
  videoLeft_ -= seconds;
  if (videoLeft_ <= 0) {
    sdk_->Reward();
  } else {
    SetText(countdown_, CountdownText(engine(), videoLeft_));
  }
}

// Tells the caller whether to hold the game, and moves the video on by the time given, since the
// held frame has none of its own. The banner does not set the kind on show, so it never holds the
// game.
bool AdSdkHost::HoldGame(double seconds) {
  if (!sdk_ || sdk_->mode() != AdMode::Live || shown_ == AdKind::None) return false;
  RunVideo(seconds);
  return true;
}

void RegisterAdSdkHost(engine::ComponentRegistry& registry) {
  registry.Add<AdSdkHost>("AdSdkHost").Op("PushClose", &AdSdkHost::PushClose);
}

void SyncAdvertising(engine::Engine& engine) {
  // Without a host there is nothing to sync and none is made, but a host found here gets its SDK
  // if it has none yet.
  if (AdSdkHost* host = Existing(engine)) host->sdk().Sync(engine.time().unscaledTime());
}

std::string SetAdFill(engine::Engine& engine, bool fill) {
  AdSdkHost::Sdk(engine).SetFill(fill);
  return {};
}

// An empty string means success, anything else is the reason for refusal; the neighbouring
// commands answer the same way.
std::string RewardAd(engine::Engine& engine) {
  return AdSdkHost::Sdk(engine).Reward() ? std::string() : "no rewarded video is showing";
}

std::string CloseAd(engine::Engine& engine) {
  return AdSdkHost::Sdk(engine).Close() ? std::string() : "no advert is showing";
}

bool HoldGameUnderAdvert(engine::Engine& engine, double seconds) {
  AdSdkHost* host = Existing(engine);
  return host && host->HoldGame(seconds);
}

// With no host the key is left to the game.
bool BackKeyOnAdvert(engine::Engine& engine) {
  AdSdkHost* host = Existing(engine);
  return host && host->BackKey();
}

}  // namespace pomrit::ads
