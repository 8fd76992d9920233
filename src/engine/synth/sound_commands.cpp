// The two command-line tools for listening to and checking the sounds.
#include <cstdio>
#include <ostream>

#include "engine/synth/sound_bank.h"

namespace engine {

// Returns 0 once the file is written and 1 on failure, with the reason on `err`; standard
// exceptions from loading, rendering or writing end here. Asking Has first lets an unknown name be
// reported with the folder that was searched.
int RenderSoundCommand(const std::filesystem::path& contentDir, const std::string& name,
                       const std::filesystem::path& outWav, std::ostream& err) {
  try {
    const SoundBank bank = SoundBank::Load(contentDir);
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

// The durations come from the recipes, so listing renders nothing; an empty bank prints nothing
// and still returns 0.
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

}  // namespace engine
