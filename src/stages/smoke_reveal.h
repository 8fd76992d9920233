#pragma once
// A puff of smoke out of which something appears: the slot machine's big prize, the kanji creatures,
// Tovali's friend and the lock's fish all arrive this way. The puff is a copy of the stage's smoke
// template, put low on the game layer just above its backdrop, so the revealed object grows in front
// of it; it is gone again before the stage's outcome 0.6 s later.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace pomrit {

// What a stage's content gives for its puff.
struct SmokePuff {
  const engine::Template& smoke;   // the puff's template
  engine::GameObject* layer;       // the game layer it is copied under
  engine::AudioSource* source;     // the stage's own audio source
  const engine::AudioClip& sound;  // "SmokeSE"
};

inline constexpr engine::Vec3 kSmokePosition{0, -150, 0};
inline constexpr int kSmokeSiblingIndex = 2;
inline constexpr double kSmokeLife = 0.5;
inline constexpr double kRevealGrowth = 0.3;

// The puff, its sound, and `revealed` growing from nothing to `scale`. Everything it starts belongs to
// the objects it moves, so a stage left mid-puff is left alone. Returns the puff's copy (none when the
// content gave no template or layer).
engine::GameObject* SmokeReveal(const SmokePuff& puff, engine::GameObject* revealed,
                                engine::Vec3 scale = {1, 1, 1});

}  // namespace pomrit
