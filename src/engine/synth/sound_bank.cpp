/*
 * Reads the recipes under a content folder up front and renders a clip only when its samples are
 * first asked for. Lookups by name go through Find, which throws for an unknown name; Has asks
 * without throwing. Samples keeps what it rendered in the entry and hands out a reference to it.
 */
#include "engine/synth/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/synth/recipe.h"
#include "engine/synth/renderer.h"

namespace engine {

struct SoundBank::Entry {
  Recipe recipe;
  std::optional<std::vector<int16_t>> samples;  // filled on first use
};

// A mutex cannot be moved; behind a pointer it leaves the bank movable.
SoundBank::SoundBank() : renderMutex_(std::make_unique<std::mutex>()) {}
SoundBank::~SoundBank() = default;
SoundBank::SoundBank(SoundBank&&) noexcept = default;
SoundBank& SoundBank::operator=(SoundBank&&) noexcept = default;

SoundBank SoundBank::Load(const std::filesystem::path& contentDir) {
  SoundBank bank;
  const std::filesystem::path folder = contentDir / "sounds";
  std::error_code error;
  // With an error code, a missing folder gives an empty bank instead of an exception.
  if (!std::filesystem::is_directory(folder, error)) return bank;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());  // the same order, and so the same first error, everywhere
  for (const auto& file : files) {
    auto entry = std::make_unique<Entry>();
    entry->recipe = LoadRecipeFile(file);
    const std::string name = entry->recipe.name;
    // Keyed by the name inside the recipe, not the file's name.
    bank.entries_.emplace(name, std::move(entry));
  }
  return bank;
}

const SoundBank::Entry& SoundBank::Find(const std::string& name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) throw std::out_of_range("no sound named '" + name + "'");
  return *it->second;
}

bool SoundBank::Has(const std::string& name) const { return entries_.count(name) != 0; }

double SoundBank::Duration(const std::string& name) const { return Find(name).recipe.duration; }

bool SoundBank::Loops(const std::string& name) const { return Find(name).recipe.loop; }

const std::vector<int16_t>& SoundBank::Samples(const std::string& name) const {
  const Entry& found = Find(name);
  // Held through the render, so two threads asking for the same clip render it once; threads
  // wanting different clips also wait for each other.
  std::lock_guard<std::mutex> lock(*renderMutex_);
  // The entry lives behind a unique_ptr, so filling its cache does not move anything others hold.
  Entry& entry = const_cast<Entry&>(found);
  if (!entry.samples) entry.samples = RenderRecipe(entry.recipe);
  return *entry.samples;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

// Rounds to nearest, so a product a hair under a whole number does not lose a sample.
int64_t SampleCount(double seconds) { return std::llround(seconds * SoundBank::kSampleRate); }

}  // namespace engine
