/*
 * Three command-line tools over one sound bank: write a clip to a WAV file, list the clips, or
 * print their measured levels. Each loads the bank anew from the content folder and shares no
 * state with the others. A std::exception from loading, rendering or writing ends as its text on
 * err and a result of 1.
 */
#include "app/sound_commands.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "synth/loudness.h"
#include "synth/sound_bank.h"

namespace app {

using synth::ClipLevels;
using synth::MeasureClip;
using synth::SoundBank;
using synth::WriteWav;

int RenderSoundCommand(const std::filesystem::path& contentDir, const std::string& name,
                       const std::filesystem::path& outWav, std::ostream& err) {
  try {
    const SoundBank bank = SoundBank::Load(contentDir);
    // Checked before WriteWav, so an unknown name leaves outWav untouched.
    if (!bank.Has(name)) {
      err << "no sound named '" << name << "' in " << (contentDir / "sounds").string() << "\n";
      return 1;
    }
    WriteWav(outWav, bank.Samples(name), bank.SampleRate(), bank.Channels());
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

int ListSoundsCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  try {
    const SoundBank bank = SoundBank::Load(contentDir);
    for (const std::string& name : bank.Names()) {
      char duration[32];
      std::snprintf(duration, sizeof duration, "%.3f", bank.Duration(name));
      out << name << " " << duration << "\n";
    }
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

int MeasureSoundsCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  try {
    const SoundBank bank = SoundBank::Load(contentDir);
    // Runs before the header is printed: if it throws, out stays empty.
    bank.RenderAll();
    out << "clip                          loudness  phone  onset_ms  peak_dB\n";
    for (const std::string& name : bank.Names()) {
      const ClipLevels levels = MeasureClip(bank.Samples(name), bank.SampleRate());
      char line[160];
      // Onset goes from seconds to milliseconds, and peak to decibels relative to 1.0: 0.5 prints
      // as -6.0. Zero has no logarithm, so a silent clip prints -120.0.
      std::snprintf(line, sizeof line, "%-28s %8.1f %6.1f %9.1f %8.1f\n", name.c_str(), levels.loudness,
                    levels.phoneLoudness, levels.onset * 1000.0,
                    levels.peak > 0.0 ? 20.0 * std::log10(levels.peak) : -120.0);
      out << line;
    }
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
