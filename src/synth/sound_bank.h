// Every sound and the music of the game, synthesised from the small JSON recipes in content/sounds/.
//
// A clip is named after its recipe file (content/sounds/GameManager/GETSE.json is the clip "GETSE"),
// which is the name of the component field that plays it; subfolders only group the files. Loading reads and
// checks every recipe; a clip is rendered the first time its samples are asked for and kept from then on.
//
// Samples are 16-bit signed PCM, mono, at SampleRate() (44100 Hz). A clip of Duration() seconds has
// exactly round(Duration() * SampleRate()) samples, so the length is known without rendering.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

// A recipe that cannot be used. The message names the file and the field, for example
// "content/sounds/X.json: field 'layers[0].wave': unknown wave 'sqare'".
class SoundRecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Recipe;
class ClipStream;

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 1;

  SoundBank();  // an empty bank: Has() is false for every name
  ~SoundBank();
  SoundBank(SoundBank&&) noexcept;
  SoundBank& operator=(SoundBank&&) noexcept;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Reads every .json under contentDir/sounds/, subfolders included. A missing sounds folder gives an
  // empty bank; a bad recipe, or two recipes of the same name, throws SoundRecipeError.
  static SoundBank Load(const std::filesystem::path& contentDir);

  bool Has(const std::string& name) const;
  // Exact length in seconds, as the recipe declares it. Throws std::out_of_range for an unknown name.
  double Duration(const std::string& name) const;
  // True for clips meant to repeat seamlessly (the background music).
  bool Loops(const std::string& name) const;
  // Rendered on first use and cached; the reference stays valid for the bank's lifetime. Safe to call
  // from the audio thread and the game thread at once. Throws std::out_of_range for an unknown name.
  const std::vector<int16_t>& Samples(const std::string& name) const;
  // True for clips long enough to be played as they are made (the music) rather than held whole.
  bool Streams(const std::string& name) const;
  // The clip as a stream, not yet measured (see ClipStream): it costs nothing until it is measured, and it
  // holds only the notes sounding now. Valid for the bank's lifetime. Throws std::out_of_range for an
  // unknown name.
  std::unique_ptr<ClipStream> OpenStream(const std::string& name) const;
  int SampleRate() const { return kSampleRate; }
  int Channels() const { return kChannels; }
  std::vector<std::string> Names() const;  // sorted

  // Renders every clip not rendered yet, spread over up to `threads` threads (0: one per core), so
  // that later Samples() calls return at once.
  void RenderAll(unsigned threads = 0) const;

 private:
  struct Entry;
  const Entry& Find(const std::string& name) const;

  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

// Number of samples a clip of the given length has at the bank's rate.
int64_t SampleCount(double seconds);

// The bytes of a 16-bit PCM WAV file holding the samples (what WriteWav writes).
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

// Writes samples as a 16-bit PCM WAV file. Throws std::runtime_error if the file cannot be written.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              int channels = 1);

}  // namespace synth
