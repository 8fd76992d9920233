#include "stages/payoff.h"

#include "core/game_manager.h"
#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/transform_math.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kLanding = 0.3;  // the target's bounce or shake, and the burst's pop

// `world` in the local coordinates of `object`'s parent.
engine::Vec3 InParentOf(const engine::GameObject& object, engine::Vec3 world) {
  const engine::GameObject* parent = object.parent();
  engine::Affine inverse;
  if (!parent || !engine::Invert(parent->worldTransform(), inverse)) return world;
  return inverse.Apply(world);
}
// The ending a payoff names: none for an empty (or unknown) one, which plays whatever the outcome.
StageOutcome EndingOf(const std::string& ending) {
  if (ending == "clear") return StageOutcome::Clear;
  if (ending == "gameover") return StageOutcome::Over;
  return StageOutcome::None;
}

}  // namespace

bool Payoff::Contradicted() const {
  const StageOutcome mine = EndingOf(ending);
  const GameManager* gm = mine == StageOutcome::None ? nullptr : FindGameManager(engine());
  return gm && gm->outcome() != StageOutcome::None && gm->outcome() != mine;
}

void Payoff::Play() {
  if (played_ || Contradicted()) return;
  played_ = true;
  if (delay > 0) {
    // The stage may end the other way during the wait (the lever pulled just after the button): the
    // hop asks again when it is due.
    anim::DelayedCall(*this, delay, [this] {
      if (!Contradicted()) Run();
    });
  } else {
    Run();
  }
}

void Payoff::Run() {
  engine::GameObject& self = gameObject();
  engine::GameObject* actor = Actor ? Actor.get() : &self;
  if (actor != &self) {
    actor->SetPosition(self.position());
    actor->SetActive(true);
    self.SetActive(false);
  }
  engine::GameObject* target = Target.get();
  const float scale = endScale;
  if (target) {
    engine::Vec3 land = InParentOf(*actor, target->position());
    land.z = actor->localPosition().z;
    anim::Jump(*actor, land, power, 1, seconds).Play();
  }
  anim::ScaleTo(*actor, {scale, scale, 1}, seconds).Play();

  engine::GameObject& landed = target ? *target : *actor;
  const bool shakes = shake;
  engine::ObjectRef burst = Burst;
  anim::DelayedCall(landed, seconds, [&landed, shakes, burst] {
    if (shakes) {
      anim::PunchRotation(landed, {0, 0, 18}, kLanding, 12).Play();
    } else {
      anim::PunchPosition(landed, {0, 40, 0}, kLanding, 2).Play();
    }
    if (engine::GameObject* b = burst.get()) {
      const engine::Vec3 rest = b->localScale();
      b->SetLocalScale({0, 0, 1});
      b->SetActive(true);
      anim::ScaleTo(*b, rest, kLanding).Play();
    }
  });
}

void PlayPayoff(const engine::ObjectRef& object) {
  if (!object) return;
  if (auto* payoff = object->GetComponent<Payoff>()) payoff->Play();
}

void RegisterPayoff(engine::ComponentRegistry& registry) {
  registry.Add<Payoff>("Payoff")
      .Field("Actor", &Payoff::Actor)
      .Field("Target", &Payoff::Target)
      .Field("Burst", &Payoff::Burst)
      .Field("power", &Payoff::power)
      .Field("seconds", &Payoff::seconds)
      .Field("endScale", &Payoff::endScale)
      .Field("shake", &Payoff::shake)
      .Field("delay", &Payoff::delay)
      .Field("ending", &Payoff::ending)
      .Op("Play", &Payoff::Play);
}

}  // namespace pomrit
