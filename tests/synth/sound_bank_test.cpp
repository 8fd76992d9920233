// Every clip the game ships, rendered and measured, plus the bank's own behaviour.
#include "synth/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "synth/loudness.h"
#include "synth/recipe.h"
#include "synth/renderer.h"
#include "synth/documented_loudness.h"

namespace {

const synth::SoundBank& ContentBank() {
  static const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  return bank;
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

// The declared length is what the headless mixer uses without rendering; it must be the real one.
TEST_P(EveryClip, RendersToItsDeclaredLengthCentredWithoutClippingOrSilence) {
  const synth::SoundBank& bank = ContentBank();
  const std::string& name = GetParam();
  const std::vector<int16_t>& samples = bank.Samples(name);
  EXPECT_EQ(static_cast<int64_t>(samples.size()), synth::SampleCount(bank.Duration(name)));

  int peak = 0;
  double energy = 0.0;
  double sum = 0.0;
  for (const int16_t s : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    energy += static_cast<double>(s) * s;
    sum += s;
  }
  EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())) / 32767.0, 0.01) << "the clip is off centre";
  EXPECT_LT(peak, 32767) << "a sample reaches full scale";
  EXPECT_GT(peak, 32767 / 4) << "the clip is barely audible";
  const double rms = std::sqrt(energy / static_cast<double>(samples.size())) / 32767.0;
  EXPECT_GT(rms, 0.02) << "the clip is mostly silence";
  // No click at either end, and so none at the seam of a loop.
  EXPECT_LT(std::abs(static_cast<int>(samples.front())), 600);
  EXPECT_LT(std::abs(static_cast<int>(samples.back())), 600);
}

const synth::Recipe& ContentRecipe(const std::string& name) {
  static const std::map<std::string, synth::Recipe> recipes = [] {
    std::map<std::string, synth::Recipe> all;
    for (const auto& item : std::filesystem::recursive_directory_iterator(POMRIT_CONTENT_DIR "/sounds")) {
      if (item.path().extension() != ".json") continue;
      synth::Recipe recipe = synth::LoadRecipeFile(item.path());
      all.emplace(recipe.name, std::move(recipe));
    }
    return all;
  }();
  return recipes.at(name);
}

// A clip plays at its role's loudness whatever its recipe's gains, and it starts when its first note does:
// a clip that waits on purpose (the angry line waits for the punch) has a note that starts late.
TEST_P(EveryClip, PlaysAtItsRolesLoudnessAndStartsWithItsFirstNote) {
  const synth::Recipe& recipe = ContentRecipe(GetParam());
  ASSERT_NE(recipe.role, synth::Role::None) << "every clip the game ships has a role";
  const synth::ClipLevels levels = synth::MeasureClip(ContentBank().Samples(GetParam()), 44100);
  EXPECT_NEAR(levels.loudness, synthtest::DocumentedLoudness(recipe.role), 2.0);

  double firstNote = recipe.duration;
  for (const synth::Layer& layer : recipe.layers) {
    for (const synth::Note& note : layer.notes) firstNote = std::min(firstNote, note.start);
  }
  EXPECT_LT(levels.onset - firstNote, 0.005) << "first note at " << firstNote << " s";
}

// Each note on its own, so that a silent one cannot hide under the others.
TEST_P(EveryClip, EveryNoteIsAudible) {
  const synth::Recipe& recipe = ContentRecipe(GetParam());
  for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
    const synth::Layer& layer = recipe.layers[l];
    for (std::size_t n = 0; n < layer.notes.size(); ++n) {
      synth::Recipe alone;
      alone.duration = layer.notes[n].length;
      alone.layers.push_back({layer.instrument, {layer.notes[n]}});
      alone.layers[0].notes[0].start = 0.0;
      int peak = 0;
      for (const int16_t s : synth::RenderRecipe(alone))
        peak = std::max(peak, std::abs(static_cast<int>(s)));
      const double expected = std::min(synth::kPeakLimit, layer.instrument.gain * layer.notes[n].gain);
      EXPECT_GT(peak / 32767.0, 0.1 * expected) << "layer " << l << ", note " << n;
    }
  }
}

std::vector<std::string> ContentNames() {
  return ContentBank().Names();
}

INSTANTIATE_TEST_SUITE_P(Content, EveryClip, ::testing::ValuesIn(ContentNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(SoundBank, RenderingIsDeterministicAcrossBanks) {
  // A fresh bank renders again from the recipe; noise is seeded, so the samples match exactly.
  const synth::SoundBank again = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  for (const std::string name : {"SmokeSE", "Zemmo1_1", "BGM"}) {
    ASSERT_TRUE(again.Has(name)) << name;
    EXPECT_EQ(again.Samples(name), ContentBank().Samples(name)) << name;
  }
}

TEST(SoundBank, CachesRenderedSamplesAndRendersAllAheadOnThreads) {
  const synth::SoundBank& bank = ContentBank();
  EXPECT_EQ(&bank.Samples("GETSE"), &bank.Samples("GETSE"));

  // Rendering ahead on several threads gives the very clips a lazy render gives, and keeps them.
  const synth::SoundBank ahead = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  ahead.RenderAll(4);
  const std::vector<int16_t>* music = &ahead.Samples("BGM");
  ahead.RenderAll(4);
  EXPECT_EQ(&ahead.Samples("BGM"), music);
  for (const std::string& name : bank.Names()) EXPECT_EQ(ahead.Samples(name), bank.Samples(name)) << name;
}

TEST(SoundBank, HoldsEveryClipTheScenesName) {
  // The stage controller's registry, the main manager's clips and the music.
  for (const std::string name : {"GETSE", "MISSSE", "GAMEOVERSE", "BUTTONSE", "OKSE", "CLEARSE",
                                 "STAGE3SAOSE", "STAGE3AZISE", "OPENKEY", "WORKSE", "DAGEKISE", "GARVIXSE",
                                 "SARUSE", "BOMBSE", "STAGE11SE", "ButtonSE", "SaruSE", "BGM"}) {
    EXPECT_TRUE(ContentBank().Has(name)) << name;
  }
  EXPECT_TRUE(ContentBank().Loops("BGM"));
}

TEST(SoundBank, NoTwoRecipeFilesInOneFolderDifferOnlyInCase) {
  // "BUTTONSE" and "ButtonSE" are both clips; side by side, a case-insensitive checkout keeps only one.
  std::map<std::string, std::filesystem::path> seen;
  for (const auto& item : std::filesystem::recursive_directory_iterator(POMRIT_CONTENT_DIR "/sounds")) {
    std::string key = item.path().string();
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto [previous, fresh] = seen.emplace(key, item.path());
    EXPECT_TRUE(fresh) << item.path() << " and " << previous->second;
  }
}

TEST(SoundBank, VoiceLinesFitTheirHoldTimes) {
  // The streamer's taps are locked for a fixed hold time; a line should end close to when the lock lifts.
  const struct {
    const char* name;
    double hold;
  } lines[] = {{"Zemmo1_2", 1.1},
               {"Zemmo1_3", 2.0},
               {"Zemmo2_1", 0.3},
               {"Zemmo2_2", 0.7},
               {"Zemmo2_3", 0.4},
               {"KaihatuScript.Zemmo1_1", 1.1},
               {"KaihatuScript.Zemmo1_2", 1.1},
               {"KaihatuScript.Zemmo1_3", 2.0}};
  for (const auto& line : lines) {
    const double duration = ContentBank().Duration(line.name);
    EXPECT_LE(duration, line.hold) << line.name;
    EXPECT_GE(duration, line.hold * 0.85) << line.name;
  }
}

TEST(SoundBank, VoiceLinesSoundDifferent) {
  // Two lines of the same length still differ, because their text shapes the blips.
  const auto& a = ContentBank().Samples("Zemmo1_2");
  const auto& b = ContentBank().Samples("KaihatuScript.Zemmo1_1");
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
}

TEST(SoundBank, UnknownNamesAndMissingFolder) {
  const synth::SoundBank empty = synth::SoundBank::Load(POMRIT_TEST_DATA_DIR "/no-such-content");
  EXPECT_TRUE(empty.Names().empty());
  EXPECT_FALSE(empty.Has("GETSE"));
  EXPECT_THROW(empty.Duration("GETSE"), std::out_of_range);
  EXPECT_THROW(ContentBank().Samples("NOPE"), std::out_of_range);
}

}  // namespace
