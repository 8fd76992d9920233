#include "stages/stage11.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "tween/runner.h"

namespace pomrit {

namespace anim = engine::anim;
using tween::Ease;

namespace {

constexpr double kWait = 9;       // how long the player must hold back
constexpr double kFlickUp = 0.5;  // the coin's rise
constexpr double kFall = 3;       // and its fall
constexpr double kOutcome = kFlickUp + kFall;
constexpr float kCoinTop = 50;
constexpr float kCoinBottom = -200;
// The flood's little scene fits before the game-over panel, 0.6 s after the game over.
constexpr double kFloodSeconds = 0.5;
constexpr float kFloodScale = 0.8f;

void Hide(const engine::ObjectRef& object) {
  if (object) object->SetLocalScale({0, 0, 0});
}

}  // namespace

void Stage11::Start() {
  // The flood keeps its width and rises from the floor: no water until it has some height.
  if (Mizu) Mizu->SetLocalScale({kFloodScale, 0, 1});
  Hide(Azi);

  auto timeline = anim::Sequence(*this);
  timeline.OnStart([this] {
    if (Choco) anim::ScaleTo(*Choco, {0, 0, 0}, kWait).Play();
    if (Cop) anim::RotateTo(*Cop, {0, 0, 0}, kWait).Play();
    if (Cop2) anim::RotateTo(*Cop2, {0, 0, 0}, kWait).Play();
  });
  // The chocolate and the cups slow down towards the end and look finished a little early, so the
  // moment itself is marked.
  timeline.InsertDelayedCall(0, kWait, [this] {
    Cflag = true;
    if (!Tflag) engine::SetActive(Ready, true);
  });
}

void Stage11::ClickHand() {
  if (Tflag) return;
  Tflag = true;
  engine::SetActive(Ready, false);
  // The outcome is decided by the moment of the tap, not by when the coin lands.
  const bool ready = Cflag;
  auto timeline = anim::Sequence(*this);
  timeline.OnStart([this] {
    if (Coin) anim::MoveLocalY(*Coin, kCoinTop, kFlickUp).Play();
    Sound(Sfx::Stage3Sao);
  });
  timeline.InsertDelayedCall(0, kFlickUp, [this, ready] {
    if (Coin) anim::MoveLocalY(*Coin, kCoinBottom, kFall, Ease::OutQuad).Play();
    if (!ready && Mizu) anim::ScaleTo(*Mizu, {kFloodScale, kFloodScale, 1}, kFall).Play();
  });
  timeline.InsertDelayedCall(0, kOutcome, [this, ready] {
    if (ready) {
      Sound(Sfx::Stage11);
      if (Azi) anim::ScaleTo(*Azi, {1, 1, 1}, 0.5).Play();
      return;
    }
    Lose(Imo, 0);
    Flood();
  });
}

void Stage11::Flood() {
  // The water lifts the penguin off its feet and the potato bobs up laughing.
  if (engine::GameObject* penguin = Penguin.get()) {
    const engine::Vec3 p = penguin->localPosition();
    anim::Sequence(*this)
        .Join(anim::MoveLocal(*penguin, {p.x, p.y + 90, p.z}, kFloodSeconds, Ease::OutQuad))
        .Join(anim::RotateTo(*penguin, {0, 0, 35}, kFloodSeconds, Ease::OutQuad));
  }
  if (engine::GameObject* imo = Imo.get()) {
    anim::Jump(*imo, imo->localPosition(), 60, 2, kFloodSeconds, Ease::Linear).Play();
  }
}

void RegisterStage11(engine::ComponentRegistry& registry) {
  registry.Add<Stage11>("Stage11")
      .Field("Cop", &Stage11::Cop)
      .Field("Cop2", &Stage11::Cop2)
      .Field("Coin", &Stage11::Coin)
      .Field("Mizu", &Stage11::Mizu)
      .Field("Choco", &Stage11::Choco)
      .Field("Azi", &Stage11::Azi)
      .Field("Imo", &Stage11::Imo)
      .Field("Ready", &Stage11::Ready)
      .Field("Penguin", &Stage11::Penguin)
      .Op("ClickHand", &Stage11::ClickHand);
}

}  // namespace pomrit
