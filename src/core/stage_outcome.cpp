#include "core/stage_outcome.h"

#include "core/game_manager.h"
#include "engine/anim/anim.h"

namespace pomrit {

namespace anim = engine::anim;

const EndingTerms& TermsOf(StageOutcome ending) {
  // The clear's jingle waits for the confirmation sound, and its panel for the jingle's best part; the
  // game over's panel comes quickly and counts double towards the next interstitial.
  static const EndingTerms kClear{"OKSE", "CLEARSE", 1.4, 1};
  static const EndingTerms kOver{"MISSSE", "GAMEOVERSE", 0.6, 2};
  static const EndingTerms kNone{nullptr, nullptr, 0, 0};
  switch (ending) {
    case StageOutcome::Clear:
      return kClear;
    case StageOutcome::Over:
      return kOver;
    case StageOutcome::None:
      break;
  }
  return kNone;
}

void PlayEnding(engine::Component& owner, GameManager* gm, StageOutcome ending,
                const engine::ComponentRef<engine::Panel>& panel, const PortRef<InterstitialPacing>& pacing) {
  const EndingTerms& terms = TermsOf(ending);
  if (!terms.firstSound) return;
  if (gm) {
    gm->GetSound(terms.firstSound);
    gm->GetSound(terms.secondSound);
  }
  const int points = terms.interstitialPoints;
  anim::DelayedCall(owner, terms.panelDelay, [panel, pacing, points] {
    if (panel) panel->Show();
    if (pacing) pacing->ShowIn(points);
  });
}

}  // namespace pomrit
