/*
 * Loads the synthesiser's bank from the content directory and shares one copy of it: the caller
 * gets the bank itself, and the engine config gets an adapter that answers clip queries from it. A
 * load that throws becomes a start problem and an empty bank, so both still receive an object.
 */
#include "app/game_sounds.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/audio/clip_catalog.h"
#include "synth/sound_bank.h"

namespace app {
namespace {

// The bank's clips; it holds the bank, so the catalog never outlives what it describes.
class SoundBankCatalog : public engine::ClipCatalog {
 public:
  explicit SoundBankCatalog(std::shared_ptr<const synth::SoundBank> bank) : bank_(std::move(bank)) {}
  bool Has(const std::string& name) const override { return bank_->Has(name); }
  engine::AudioClip Clip(const std::string& name) const override {
    // An unknown name gives a default-built clip, without asking the bank for its length or loop.
    if (!bank_->Has(name)) return {};
    return engine::AudioClip{name, bank_->Duration(name), bank_->Loops(name)};
  }

 private:
  std::shared_ptr<const synth::SoundBank> bank_;
};

}  // namespace

std::shared_ptr<const synth::SoundBank> AddGameSounds(engine::EngineConfig& config) {
  std::shared_ptr<const synth::SoundBank> bank;
  try {
    bank = std::make_shared<const synth::SoundBank>(synth::SoundBank::Load(config.contentDir));
  } catch (const std::exception& e) {
    config.startProblems.push_back(e.what());
    bank = std::make_shared<const synth::SoundBank>();
  }
  config.clips = std::make_shared<SoundBankCatalog>(bank);
  return bank;
}

}  // namespace app
