/*
 * Watches the stage's two game-over presenters and the game manager, then animates whichever
 * ending comes. Start hands the presenters to the outcome watch, Update polls it, and the poll
 * calls back into Clear or Bonk. Those two only play timelines; they decide nothing.
 */
#include "stages/stage10_payoff.h"

#include "core/game_manager.h"
#include "core/game_over_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
GameOverManager* PresenterOf(const engine::ObjectRef& object) {
  return object ? object->GetComponent<GameOverManager>() : nullptr;
}
}  // namespace

void Stage10Payoff::Start() {
  gm_ = FindGameManager(engine());
  // The order matters: Update takes index 0 for Imo and any other index for Pai.
  watch_.Watch(PresenterOf(Imo));
  watch_.Watch(PresenterOf(Pai));
}

void Stage10Payoff::Update() {
  watch_.Poll(
      gm_.get(), [this] { Clear(); },
      [this](int which) {
        if (engine::GameObject* thing = (which == 0 ? Imo : Pai).get()) Bonk(*thing);
      });
}

// 1.2 s: two happy hops and a heart.
void Stage10Payoff::Clear() {
  engine::GameObject* penguin = Penguin.get();
  if (!penguin) return;
  auto timeline = anim::Sequence(*this).Join(anim::Jump(*penguin, penguin->localPosition(), 60, 2, 1));
  if (Heart) timeline.Insert(0.2, anim::ScaleTo(*Heart, {1, 1, 1}, 0.2));
}

// 0.5 s: the thing appears above the penguin, drops onto its head and squashes it.
void Stage10Payoff::Bonk(engine::GameObject& thing) {
  engine::GameObject* penguin = Penguin.get();
  if (!penguin) return;
  // Taken before anything moves, because the drop is relative to it: a thing at y 200 ends at y
  // 50. The fall runs from 0.1 to 0.35 s, so the squash starts just as it ends.
  const engine::Vec3 head = thing.localPosition();
  anim::Sequence(*this)
      .Join(anim::ScaleTo(thing, {1, 1, 1}, 0.15))
      .Insert(0.1, anim::MoveLocalY(thing, head.y - 150, 0.25, tween::Ease::InQuad))
      .Insert(0.35, anim::ScaleTo(*penguin, {1.2f, 0.7f, 1}, 0.15));
}

void RegisterStage10Payoff(engine::ComponentRegistry& registry) {
  registry.Add<Stage10Payoff>("Stage10Payoff")
      .Field("Penguin", &Stage10Payoff::Penguin)
      .Field("Heart", &Stage10Payoff::Heart)
      .Field("Imo", &Stage10Payoff::Imo)
      .Field("Pai", &Stage10Payoff::Pai);
}

}  // namespace pomrit
