/*
 * Runs the credits screen, where every action starts from a button operation registered at the
 * end. The two profile buttons share OpenProfile and its time limit. A tap on the character goes
 * through CallZemmo1, which uses lineBusy to hold off further taps, plays the clip named in the
 * line table and shows the matching bubble until a delayed call clears both.
 */
#include "frontend/kaihatu_script.h"

#include <iterator>

#include "core/scene_change.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/time.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {

// The clip is a pointer to member because the table is constant while the clips belong to each
// component and are filled in by the scene.
struct Line {
  engine::AudioClip KaihatuScript::*clip;
  double busySeconds;
};
// The last line is the long goodbye.
constexpr Line kLines[] = {
    {&KaihatuScript::Zemmo1_1, 1.1},
    {&KaihatuScript::Zemmo1_2, 1.1},
    {&KaihatuScript::Zemmo1_3, 2.0},
};
constexpr int kLineCount = static_cast<int>(std::size(kLines));
// A profile opens the browser at most once in this long, whichever link is tapped: quick taps would
// otherwise open a page for each.
constexpr double kProfileGapSeconds = 1.0;

}  // namespace

void KaihatuScript::Awake() {
  audio = GetComponent<engine::AudioSource>();
  // Lines count from 1, so 0 matches no bubble and hides them all.
  ShowBubble(0);
}

void KaihatuScript::VelmoButton() {
  OpenProfile("ProfileUrl1");
}

void KaihatuScript::QuarinButton() {
  OpenProfile("ProfileUrl2");
}

void KaihatuScript::OpenProfile(const char* setting) {
  // Unscaled time keeps the gap a real second whatever the game's time scale. A refused tap does
  // not renew the stamp: after a page at 0 s, a tap at 0.4 s is dropped and one at 1.0 s opens.
  const double now = engine().time().unscaledTime();
  if (profileOpenedAt_ && now - *profileOpenedAt_ < kProfileGapSeconds) return;
  profileOpenedAt_ = now;
  engine().services().OpenUrl(engine().Setting(setting));
}

void KaihatuScript::BackButton() {
  if (auto* source = audio.get()) source->PlayOneShot(ButtonSE);
  ChangeScene(engine(), "TitleScene");
}

void KaihatuScript::CallZemmo1() {
  if (lineBusy) return;
  // nextLine is public, so a value outside the table is brought back to 1 before it is used as an
  // index.
  if (nextLine < 1 || nextLine > kLineCount) nextLine = 1;
  const Line& line = kLines[nextLine - 1];
  lineBusy = true;
  if (auto* source = audio.get()) source->PlayOneShot(this->*line.clip);
  ShowBubble(nextLine);
  // Owned by this component: leaving the credits mid-line drops it unrun.
  anim::DelayedCall(*this, line.busySeconds, [this] {
    lineBusy = false;
    ShowBubble(0);
  });
  // Moves on as soon as a tap is accepted, giving 1, 2, 3, 1.
  nextLine = nextLine + 1 > kLineCount ? 1 : nextLine + 1;
}

// Bubble i belongs to line i + 1. The list may be empty or short; a line without a bubble then
// just shows none.
void KaihatuScript::ShowBubble(int line) {
  for (size_t i = 0; i < lineBubbles.size(); ++i)
    engine::SetActive(lineBubbles[i], static_cast<int>(i) + 1 == line);
}

void RegisterKaihatuScript(engine::ComponentRegistry& registry) {
  registry.Add<KaihatuScript>("KaihatuScript")
      .Field("ButtonSE", &KaihatuScript::ButtonSE)
      .Field("Zemmo1_1", &KaihatuScript::Zemmo1_1)
      .Field("Zemmo1_2", &KaihatuScript::Zemmo1_2)
      .Field("Zemmo1_3", &KaihatuScript::Zemmo1_3)
      .Field("lineBubbles", &KaihatuScript::lineBubbles)
      .Op("VelmoButton", &KaihatuScript::VelmoButton)
      .Op("QuarinButton", &KaihatuScript::QuarinButton)
      .Op("BackButton", &KaihatuScript::BackButton)
      .Op("CallZemmo1", &KaihatuScript::CallZemmo1);
}

}  // namespace pomrit
