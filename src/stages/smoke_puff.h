#pragma once
// The puff of smoke that several stages reveal something in: a copy of the stage's smoke picture just
// below the middle of its game layer, drawn over the backdrop but under the rest, with the smoke sound;
// the puff clears itself half a second later.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object_ref.h"
#include "engine/template.h"

namespace engine {
class Engine;
}

namespace pomrit {

// Creates the puff under `layer` and plays `sound` once on `source`. Returns the puff (none when the
// template or the layer is missing); it is already set to go 0.5 s later.
engine::ObjectRef PuffSmoke(engine::Engine& engine, const engine::Template& smoke, const engine::ObjectRef& layer,
                            const engine::ComponentRef<engine::AudioSource>& source, const engine::AudioClip& sound);

}  // namespace pomrit
