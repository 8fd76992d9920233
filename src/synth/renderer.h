// Turns a parsed recipe into 16-bit samples.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "synth/loudness.h"
#include "synth/recipe.h"
#include "synth/sound_bank.h"

namespace synth {

// Loud clips are turned down as a whole so that their peak stays at this level (about -1 dBFS).
constexpr double kPeakLimit = 0.89;

// The loudness (see loudness.h) a clip of the role is rendered at.
double RoleLoudness(Role role);

// A clip with a role is brought to its role's loudness, limiting any peak that would pass kPeakLimit;
// one without keeps its recipe's level and is turned down as a whole if its peak would pass it.
// Exactly SampleCount(recipe.duration) samples at SoundBank::kSampleRate. The same recipe always gives
// the same samples. A clip of kStreamFrom seconds or more (the music) is rendered through a ClipStream, so
// that it is never held as floats (unless its peaks need the limiter).
std::vector<int16_t> RenderRecipe(const Recipe& recipe);

// Clips this long or longer are worth streaming rather than holding whole.
constexpr double kStreamFrom = 8.0;  // seconds

// The raw mix of a recipe's layers (before its loudness is set), a block at a time from the start. Only the
// notes that sound in a block are worked on, and nothing of the clip is kept.
class MixStream {
 public:
  explicit MixStream(const Recipe& recipe);  // the recipe must outlive the stream
  MixStream(const MixStream& other);
  MixStream& operator=(const MixStream& other);
  ~MixStream();
  MixStream(MixStream&&) noexcept;
  MixStream& operator=(MixStream&&) noexcept;

  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  // The next `n` samples (fewer at the clip's end).
  void Render(float* out, int64_t n);
  // Moves on without mixing (the notes are left where they were: only for a stream that mixes no more).
  void Skip(int64_t n);

 private:
  struct Voices;
  int64_t size_ = 0;
  int64_t position_ = 0;
  std::unique_ptr<Voices> voices_;
};

// A clip's finished samples a block at a time, the very ones RenderRecipe gives, without ever holding the
// clip: it is mixed once to measure its loudness and peak, keeping nothing else, then mixed again as it is
// played. Measuring is done a stretch at a time, so that whoever does it can do other work in between.
class ClipStream {
 public:
  explicit ClipStream(const Recipe& recipe);  // the recipe must outlive the stream

  // Measures up to `samples` more of the clip; true once all of it is measured.
  bool MeasureSome(int64_t samples);
  bool measured() const { return measured_; }
  // False when the clip's peaks need the limiter, which has to see the whole clip at once: the stream then
  // renders the clip whole as it finishes measuring, holds it and plays it from there. Known once measured.
  bool streamable() const { return streamable_; }

  int64_t size() const { return mix_.size(); }
  int64_t position() const { return mix_.position(); }
  // Once measured: the next `n` samples (fewer at the clip's end).
  void Render(int16_t* out, int64_t n);
  // Back to the clip's start (a loop goes round).
  void Rewind();

  // How a raw mix sample becomes a 16-bit one: first brought to the clip's loudness (when `scaled`, a float
  // again, as the whole-clip render keeps it), then to full scale with the peak under the limit.
  struct Finish {
    bool scaled = false;
    double scale = 1.0;
    double gain = 1.0;
    int16_t operator()(float s) const;
  };

 private:
  const Recipe* recipe_;
  MixStream mix_;
  MixStream start_;  // the mix before its first sample, to go round again from
  LoudnessMeter meter_{SoundBank::kSampleRate};
  float peak_ = 0.0F;
  bool measured_ = false;
  bool streamable_ = true;
  Finish finish_;
  std::vector<int16_t> whole_;  // a clip that needs the limiter
};

}  // namespace synth
