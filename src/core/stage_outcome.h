#pragma once
// How a stage ended, and what each ending brings. A stage has one outcome, decided once by its
// controller (GameManager::Decide): the first ending asked for stands, and the panels, the ending's
// sounds, the payoffs and the interstitial count all read it.

#include "core/advert_ports.h"
#include "core/port_ref.h"
#include "engine/component.h"
#include "engine/ui/panel.h"

namespace pomrit {

class GameManager;

enum class StageOutcome { None, Clear, Over };

// What an ending brings: two sounds on the controller's queue, the wait before its panel and its
// points towards the next interstitial.
struct EndingTerms {
  const char* firstSound;
  const char* secondSound;
  double panelDelay;
  int interstitialPoints;
};
const EndingTerms& TermsOf(StageOutcome ending);

// Plays `ending`: its sounds now (when there is a controller), then after its wait `panel` and its
// points. Owned by `owner`: a stage left during the wait never sees the panel.
void PlayEnding(engine::Component& owner, GameManager* gm, StageOutcome ending,
                const engine::ComponentRef<engine::Panel>& panel, const PortRef<InterstitialPacing>& pacing);

}  // namespace pomrit
