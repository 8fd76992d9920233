/*
 * Answers clip lookups from the sound bank, checking that a name exists before asking for its
 * duration and loop flag.
 */
#include "engine/audio/clip_catalog.h"

#include "engine/synth/sound_bank.h"

namespace engine {

bool SoundBankCatalog::Has(const std::string& name) const {
  return bank_.Has(name);
}

AudioClip SoundBankCatalog::Clip(const std::string& name) const {
  if (!bank_.Has(name)) return {};
  return AudioClip{name, bank_.Duration(name), bank_.Loops(name)};
}

}  // namespace engine
