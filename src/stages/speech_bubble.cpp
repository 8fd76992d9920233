/*
 * Finds a clip's words by its position in the paired lists, pops the bubble up with them and books
 * its hiding; it plays no sound itself.
 */
#include "stages/speech_bubble.h"

#include <cstddef>

#include "engine/anim/anim.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace pomrit {

namespace anim = engine::anim;

namespace {
constexpr double kPopSeconds = 0.12;
constexpr float kPopFrom = 0.6f;
}  // namespace

void SpeechBubble::Awake() {
  // Kept from before the first pop: read in Say instead, a size caught mid-pop would shrink the
  // bubble for good.
  if (Bubble) rest_ = Bubble->localScale();
}

void SpeechBubble::Start() {
  // Said before the scene started (a greeting at scene start) it is already up; leave it so.
  if (said_ == 0) SetActive(Bubble, false);
}

void SpeechBubble::Say(const engine::AudioClip& clip) {
  std::size_t i = 0;
  while (i < clips.size() && clips[i] != clip) ++i;
  // Also covers a clip beyond the end of a shorter `lines`; returning before `said_` changes lets
  // the line already up hide on time.
  if (i >= clips.size() || i >= lines.size()) return;
  if (engine::Text* text = Label ? Label->GetComponent<engine::Text>() : nullptr) text->Say(lines[i].key);
  const std::uint64_t said = ++said_;
  if (engine::GameObject* bubble = Bubble.get()) {
    bubble->SetActive(true);
    bubble->SetLocalScale(rest_ * kPopFrom);
    anim::ScaleTo(*bubble, rest_, kPopSeconds).Play();
  }
  anim::DelayedCall(*this, clip.duration + linger, [this, said] {
    if (said == said_) SetActive(Bubble, false);
  });
}

void RegisterSpeechBubble(engine::ComponentRegistry& registry) {
  registry.Add<SpeechBubble>("SpeechBubble")
      .Field("clips", &SpeechBubble::clips)
      .Field("lines", &SpeechBubble::lines)
      .Field("Bubble", &SpeechBubble::Bubble)
      .Field("Label", &SpeechBubble::Label)
      .Field("linger", &SpeechBubble::linger);
}

}  // namespace pomrit
