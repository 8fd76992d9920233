#pragma once
// The game's sounds as the rest of the program takes them: the synthesiser's bank, read from the
// content's sounds/ folder, for whatever plays the samples (the window's sound output), and the same bank
// as the engine's clip catalog, which tells the engine only names, lengths and loops.

#include <memory>

#include "engine/engine_config.h"

namespace synth {
class SoundBank;
}

namespace app {

// Reads the bank of config.contentDir and hands it to the engine as config.clips. A bank that cannot be
// read (a bad recipe, whose message names its file and field) leaves the game silent and says why in
// config.startProblems. Returns the bank, never null.
std::shared_ptr<const synth::SoundBank> AddGameSounds(engine::EngineConfig& config);

}  // namespace app
