#include "stages/stage9.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

constexpr int kShortPressesToSpend = 19;
constexpr int kRainPotatoes = 72;
constexpr int kBeetleEvery = 24;  // a stag beetle joins the potatoes at 0, 24 and 48
constexpr float kRainFall = 3400;
constexpr double kPotatoRainSeconds = 5;
constexpr double kBeetleRainSeconds = 7;
constexpr float kShortDropFrom = 750;
// The hold ring starts small and reaches its full size just as the press turns long.
constexpr float kHoldRingStart = 0.2f;
// Withered leaves: the green turned a dry autumn brown.
constexpr engine::Color kSpentLeaves{1, 0.72f, 0.38f, 1};
constexpr double kWitherSeconds = 0.4;

}  // namespace

void Stage9::Awake() {
  if (engine::PointerRelay* relay = _EventTrigger.get()) {
    // The relay may outlive this component by a frame when the scene ends: the listeners hold a handle.
    engine::ComponentRef<Stage9> self(this);
    relay->AddDownListener([self](const engine::PointerEventData&) {
      if (Stage9* stage = self.get()) stage->PointerDown();
    });
    relay->AddUpListener([self](const engine::PointerEventData&) {
      if (Stage9* stage = self.get()) stage->PointerUp();
    });
  }
}

void Stage9::PointerDown() {
  engine().log().Write("Press Start");
  if (PressCorutine) StopRoutine(PressCorutine);
  PressCorutine = StartRoutine(TimeForPointerDown());
  if (!clear) ShowHold();
}

engine::Routine Stage9::TimeForPointerDown() {
  return [this, waited = false]() mutable {
    if (!waited) {
      waited = true;
      isPressDown = true;
      return engine::Wait::Seconds(PressTime);
    }
    if (isPressDown) {
      HideHold();
      engine().log().Write("Long Press Done");
      if (!clear) {
        clear = true;
        Rain();
      }
    }
    isPressDown = false;
    return engine::Wait::Done();
  };
}

void Stage9::PointerUp() {
  HideHold();
  if (isPressDown) {
    engine().log().Write("Short Press Done");
    isPressDown = false;
    if (!clear) {
      Sound(Sfx::Dageki);
      Shake(10, 1, 10);
      engine::Random& random = engine().random();
      const float x = random.Range(-300, 300);
      const float landing = random.Range(-295, -180);
      const float angle = random.Range(0, 360);
      Drop(ImageImo, x, kShortDropFrom, landing, angle, 1, Fall::Landing);
      ++Imocount;
    }
    if (Imocount >= kShortPressesToSpend && !clear) {
      clear = true;
      ShowSpent(true);
    }
  }
  engine().log().Write("Press End");
}

void Stage9::Rain() {
  Sound(Sfx::Bomb);
  Shake(50, 5, 50);
  engine::Random& random = engine().random();
  for (int i = 0; i < kRainPotatoes; ++i) {
    const float x = random.Range(-300, 300);
    const float y = random.Range(800, 2500);
    const float angle = random.Range(0, 360);
    Drop(ImageImo, x, y, y - kRainFall, angle, kPotatoRainSeconds, Fall::Through);
    if (i % kBeetleEvery == 0) {
      const float bx = random.Range(-300, 300);
      const float by = random.Range(800, 2500);
      const float bAngle = random.Range(0, 360);
      Drop(ImageKwagata, bx, by, by - kRainFall, bAngle, kBeetleRainSeconds, Fall::Through);
    }
  }
  if (ImageAzi) anim::MoveLocalY(*ImageAzi, 0, 3).Play();
  ShowSpent(false);
}

void Stage9::Shake(float strength, double seconds, int vibrato) {
  engine::GameObject* tree = ImageTree.get();
  if (!tree) return;
  // A shake still going is put back home first: each shake springs round where it starts, so quick
  // presses would otherwise walk the tree off its spot.
  engine().tweens().Kill(shake_, true);
  shake_ = anim::PunchPosition(*tree, {strength, 0, 0}, seconds, vibrato, 1, true).Play();
}

void Stage9::ShowHold() {
  engine::GameObject* ring = HoldRing.get();
  if (!ring) return;
  engine().tweens().Kill(holdGrow_);
  ring->SetActive(true);
  ring->SetLocalScale({kHoldRingStart, kHoldRingStart, 1});
  holdGrow_ = anim::ScaleTo(*ring, {1, 1, 1}, PressTime, tween::Ease::Linear).Play();
}

void Stage9::HideHold() {
  engine().tweens().Kill(holdGrow_);
  holdGrow_ = {};
  SetActive(HoldRing, false);
}

void Stage9::ShowSpent(bool noFish) {
  if (engine::Image* leaves = Leaves.get()) {
    leaves->color = kSpentLeaves;
    engine::GameObject& crown = leaves->gameObject();
    crown.SetLocalScale({1.04f, 1.04f, 1});
    anim::ScaleTo(crown, {0.94f, 0.94f, 1}, kWitherSeconds, tween::Ease::OutCubic).Play();
  }
  if (noFish) SetActive(SpentNote, true);
}

void Stage9::Drop(const engine::Template& original, float x, float y, float toY, float angle, double seconds,
                  Fall fall) {
  if (!canvas || !original) return;
  engine::GameObject* copy = engine().Instantiate(original, canvas->gameObject());
  if (!copy) return;
  copy->SetLocalPosition({x, y, 0});
  const auto ease = fall == Fall::Landing ? tween::Ease::OutCubic : tween::kDefaultEase;
  auto move = anim::MoveLocalY(*copy, toY, seconds, ease);
  if (fall == Fall::Through) {
    // The rain ends far below the screen: the copy goes then, so it is neither drawn nor hit again.
    // (Its own tween ends it rather than a delayed destroy, which the engine would look at every frame.)
    move.OnComplete([copy = engine::ObjectRef(copy)] {
      if (engine::GameObject* gone = copy.get()) gone->engine().Destroy(*gone);
    });
  }
  std::move(move).Play();
  anim::RotateTo(*copy, {0, 0, angle}, seconds).Play();
}

void Stage9Imo::Start() {
  // Every potato, copies included, ends the stage through the one presenter on "ImageImo", which runs
  // its game over only once.
  engine::GameObject* found = engine().Find(kStage9ImoName);
  ImageImo = engine::ObjectRef(found);
  ImoScript = found ? found->GetComponent<GameOverManager>() : nullptr;
}

void Stage9Imo::Gameover() {
  if (ImoScript) ImoScript->GameOver();
}

void RegisterStage9(engine::ComponentRegistry& registry) {
  registry.Add<Stage9>("Stage9")
      .Field("ImageTree", &Stage9::ImageTree)
      .Field("ImageImo", &Stage9::ImageImo)
      .Field("ImageKwagata", &Stage9::ImageKwagata)
      .Field("ImageAzi", &Stage9::ImageAzi)
      .Field("canvas", &Stage9::canvas)
      .Field("_EventTrigger", &Stage9::_EventTrigger)
      .Field("HoldRing", &Stage9::HoldRing)
      .Field("Leaves", &Stage9::Leaves)
      .Field("SpentNote", &Stage9::SpentNote);
  registry.Add<Stage9Imo>("Stage9Imo").Op("Gameover", &Stage9Imo::Gameover);
}

}  // namespace pomrit
