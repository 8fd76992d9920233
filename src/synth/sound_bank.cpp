#include "synth/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "synth/recipe.h"
#include "synth/renderer.h"

namespace synth {

struct SoundBank::Entry {
  Recipe recipe;
  std::once_flag rendered;
  std::vector<int16_t> samples;  // filled on first use
};

SoundBank::SoundBank() = default;
SoundBank::~SoundBank() = default;
SoundBank::SoundBank(SoundBank&&) noexcept = default;
SoundBank& SoundBank::operator=(SoundBank&&) noexcept = default;

SoundBank SoundBank::Load(const std::filesystem::path& contentDir) {
  SoundBank bank;
  const std::filesystem::path folder = contentDir / "sounds";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return bank;
  // Recipes may sit in subfolders (the stage controller's clips are in sounds/GameManager/). That also
  // keeps names that differ only in case, like "BUTTONSE" and "ButtonSE", out of one folder, where a
  // checkout on a case-insensitive file system would lose one of them.
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());  // the same order, and so the same first error, everywhere
  std::map<std::string, std::filesystem::path> fileOf;
  for (const auto& file : files) {
    auto entry = std::make_unique<Entry>();
    entry->recipe = LoadRecipeFile(file);
    const std::string name = entry->recipe.name;
    const auto [previous, fresh] = fileOf.emplace(name, file);
    if (!fresh) {
      throw SoundRecipeError(file.string() + ": the clip '" + name + "' is already defined by " +
                             previous->second.string());
    }
    bank.entries_.emplace(name, std::move(entry));
  }
  return bank;
}

const SoundBank::Entry& SoundBank::Find(const std::string& name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) throw std::out_of_range("no sound named '" + name + "'");
  return *it->second;
}

bool SoundBank::Has(const std::string& name) const {
  return entries_.count(name) != 0;
}

double SoundBank::Duration(const std::string& name) const {
  return Find(name).recipe.duration;
}

bool SoundBank::Loops(const std::string& name) const {
  return Find(name).recipe.loop;
}

const std::vector<int16_t>& SoundBank::Samples(const std::string& name) const {
  // The entry lives behind a unique_ptr, so filling its cache moves nothing that others hold; each clip
  // renders once, whichever thread asks first.
  Entry& entry = const_cast<Entry&>(Find(name));
  std::call_once(entry.rendered, [&entry] { entry.samples = RenderRecipe(entry.recipe); });
  return entry.samples;
}

bool SoundBank::Streams(const std::string& name) const {
  return Find(name).recipe.duration >= kStreamFrom;
}

std::unique_ptr<ClipStream> SoundBank::OpenStream(const std::string& name) const {
  return std::make_unique<ClipStream>(Find(name).recipe);
}

void SoundBank::RenderAll(unsigned threads) const {
  std::vector<std::string> names = Names();
  // Longest first, so that the music does not start last and keep everyone waiting.
  std::stable_sort(names.begin(), names.end(),
                   [this](const std::string& a, const std::string& b) { return Duration(a) > Duration(b); });
  if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(names.size()));
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < names.size(); i = next++) Samples(names[i]);
  };
  std::vector<std::thread> helpers;
  for (unsigned k = 1; k < threads; ++k) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

int64_t SampleCount(double seconds) {
  return std::llround(seconds * SoundBank::kSampleRate);
}

}  // namespace synth
