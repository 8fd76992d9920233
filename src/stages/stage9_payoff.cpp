#include "stages/stage9_payoff.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "stages/stage9.h"

namespace pomrit {

namespace anim = engine::anim;

void Stage9Payoff::Start() {
  gm_ = FindGameManager(engine());
  engine::GameObject* imo = engine().Find(kStage9ImoName);
  watch_.Watch(imo ? imo->GetComponent<GameOverManager>() : nullptr);
}

void Stage9Payoff::Update() {
  watch_.Poll(
      gm_.get(), [this] { Clear(); }, [this](int) { GameOver(); });
}

// 1.3 s: the fish leaps to the penguin (0.5 s) and is hugged away, the penguin hops twice for joy.
void Stage9Payoff::Clear() {
  engine::GameObject* penguin = Penguin.get();
  engine::GameObject* fish = Azi.get();
  if (!penguin || !fish) return;
  const engine::Vec3 home = penguin->localPosition();
  // The penguin's chest, in the fish's own parent's units (both sit unscaled in the scene).
  engine::Vec3 chest = fish->localPosition();
  if (fish->parent()) chest = chest + (penguin->position() - fish->position()) + engine::Vec3{0, 10, 0};
  auto timeline = anim::Sequence(*this)
                      .Join(anim::Jump(*fish, chest, 140, 1, 0.5))
                      .Insert(0.5, anim::ScaleTo(*fish, {0, 0, 1}, 0.2))
                      .Insert(0.5, anim::Jump(*penguin, home, 70, 2, 0.8));
  if (Heart) timeline.Insert(0.6, anim::ScaleTo(*Heart, {1, 1, 1}, 0.2));
}

// 0.5 s: the anger mark pops and the penguin shakes its head at the potato.
void Stage9Payoff::GameOver() {
  auto timeline = anim::Sequence(*this);
  if (Anger) timeline.Join(anim::ScaleTo(*Anger, {1, 1, 1}, 0.2));
  if (Penguin) timeline.Join(anim::PunchRotation(*Penguin, {0, 0, 18}, 0.5, 8, 1));
}

void RegisterStage9Payoff(engine::ComponentRegistry& registry) {
  registry.Add<Stage9Payoff>("Stage9Payoff")
      .Field("Penguin", &Stage9Payoff::Penguin)
      .Field("Azi", &Stage9Payoff::Azi)
      .Field("Heart", &Stage9Payoff::Heart)
      .Field("Anger", &Stage9Payoff::Anger);
}

}  // namespace pomrit
