/*
 * Dropping ItemTurizao on Ike reaches Stage3Clear, also bound as an op, whose single four-second
 * timeline moves the rod and the fish, then hides Stage3ImageIkeHerf; it does not ask for the
 * stage's clear itself.
 */
#include "stages/stage3.h"

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/image_tint.h"
#include "engine/anim/anim.h"

namespace pomrit {

namespace anim = engine::anim;

using tween::Ease;

void Stage3Part::Stage3Clear() {
  engine::GameObject* rod = Stage3AnimeTurizao.get();
  if (!rod) return;
  GameManager& g = gm();
  // Made transparent before it is activated, so the rod does not flash at full strength ahead of
  // its fade.
  SetImageWhite(*rod, 0);
  rod->SetActive(true);
  anim::Sequence(g)
      .Join(Fade(*rod, 1, 1))
      .Insert(1, anim::MoveLocalY(*rod, -50, 1, Ease::OutCubic))
      .InsertDelayedCall(0, 1, [&g] { g.Sound(Sfx::Stage3Sao); })
      .InsertDelayedCall(2, 1,
                         [this, &g] {
                           // Fires at 2 + 1 = 3 s, one second after the dip ends at 1 + 1 = 2 s.
                           // The references are tested again here because their objects may have
                           // gone during the wait.
                           g.Sound(Sfx::Stage3Azi);
                           if (Stage3AnimeTurizao) {
                             anim::MoveLocalY(*Stage3AnimeTurizao, 200, 1, Ease::OutCubic).Play();
                           }
                           if (Stage3ImageAzi) {
                             anim::MoveLocalY(*Stage3ImageAzi, -70, 1, Ease::OutCubic).Play();
                           }
                         })
      .InsertDelayedCall(4, 0, [this] {
        // At 4 s, just as the one-second pulls begun at 3 s come to rest.
        if (Stage3ImageIkeHerf) Stage3ImageIkeHerf->SetActive(false);
      });
}

namespace {
void RodOnPond(const DropContext& drop) {
  drop.gm.Part<Stage3Part>().Stage3Clear();
}
}  // namespace

void RegisterStage3(engine::ComponentRegistry& registry) {
  using S = Stage3Part;
  BindStagePart<S>(registry)
      .Field("Stage3AnimeTurizao", &S::Stage3AnimeTurizao)
      .Field("Stage3ImageAzi", &S::Stage3ImageAzi)
      .Field("Stage3ImageIkeHerf", &S::Stage3ImageIkeHerf)
      .Op("Stage3Clear", &S::Stage3Clear);
  AddDropRule(registry, {"ItemTurizao", "Ike", "", "RodOnPond"}, &RodOnPond);
}

}  // namespace pomrit
