/*
 * Reads a sound recipe from a JSON file and checks it field by field while building the Recipe
 * that the renderer plays. LoadRecipeFile reads and parses the text, then ParseRecipe settles the
 * clip's tempo and duration before any layer, since the layers check their notes against them.
 * ParseLayer sends each layer down one of three routes: babble, a note sequence, or a single note
 * with optional repeats. Each JSON object is wrapped in a Fields, which remembers the keys that
 * were asked for; Finish must therefore come after the last read of that object. Bad input ends in
 * a SoundRecipeError that names the file.
 */
#include "synth/recipe.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "synth/babble.h"
#include "synth/note_sequence.h"
#include "synth/pitch.h"
#include "synth/sound_bank.h"

namespace synth {
namespace {

using nlohmann::json;

constexpr double kMaxDuration = 120.0;
constexpr double kNyquist = SoundBank::kSampleRate / 2.0;
// Seconds of tolerance for rounding. A clip given in beats computes beats * 60 / tempo while its
// notes compute beats * (60 / tempo), and the two can differ in the last bits even when the notes
// fill the clip exactly.
constexpr double kEndSlack = 1e-9;

std::string Describe(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// One JSON object of a recipe, read field by field. Every failure names the file and the full field path,
// and fields nobody asked for are reported too, so a misspelt key never goes unnoticed.
class Fields {
 public:
  // The object and the file name are held by reference, so both must outlive this reader; the path
  // is its own copy.
  Fields(const json& object, std::string path, const std::string& file)
      : object_(object), path_(std::move(path)), file_(file) {
    if (!object_.is_object()) FailHere("expected an object, got " + Describe(object_));
  }

  std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  [[noreturn]] void Fail(const std::string& key, const std::string& reason) const {
    throw SoundRecipeError(file_ + ": field '" + PathOf(key) + "': " + reason);
  }

  [[noreturn]] void FailHere(const std::string& reason) const {
    if (path_.empty()) throw SoundRecipeError(file_ + ": " + reason);
    throw SoundRecipeError(file_ + ": field '" + path_ + "': " + reason);
  }

  // Marks the key as known even when it is absent, so each optional field should be asked for
  // whether or not it is set. The pointer refers into the JSON document and is null for a missing
  // key.
  const json* Get(const std::string& key) {
    used_.insert(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // Does not mark the key as used: a field that is only tested with Has is still reported by
  // Finish as unknown.
  bool Has(const std::string& key) const { return object_.contains(key); }

  // The fallback is returned without a range check. The recipe's tempo relies on this: 0 stands
  // for "not set", while a written 0 is refused because the minimum is 1.
  double Number(const std::string& key, double fallback, double min, double max) {
    const json* value = Get(key);
    if (!value) return fallback;
    return CheckNumber(key, *value, min, max);
  }

  double RequiredNumber(const std::string& key, double min, double max) {
    const json* value = Get(key);
    if (!value) Fail(key, "missing");
    return CheckNumber(key, *value, min, max);
  }

  double CheckNumber(const std::string& key, const json& value, double min, double max) const {
    if (!value.is_number()) Fail(key, "expected a number, got " + Describe(value));
    const double number = value.get<double>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(number >= min && number <= max)) {
      std::ostringstream reason;
      reason << number << " is out of range [" << min << ", " << max << "]";
      Fail(key, reason.str());
    }
    return number;
  }

  std::string String(const std::string& key, const std::string& fallback) {
    const json* value = Get(key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "expected a string, got " + Describe(*value));
    return value->get<std::string>();
  }

  bool Bool(const std::string& key, bool fallback) {
    const json* value = Get(key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "expected true or false, got " + Describe(*value));
    return value->get<bool>();
  }

  // A pitch is a frequency in Hz or a note name such as "C#5".
  double Pitch(const std::string& key, double fallback) {
    const json* value = Get(key);
    if (!value) return fallback;
    if (value->is_string()) {
      const auto freq = NoteFrequency(value->get<std::string>());
      if (!freq) Fail(key, "unknown note " + Describe(*value));
      return *freq;
    }
    return CheckNumber(key, *value, 1.0, 20000.0);
  }

  // The key must be present, so callers test Has first. The child keeps its own set of used keys
  // and needs its own Finish; the parent only records that the key itself was read.
  Fields Child(const std::string& key) {
    const json* value = Get(key);
    return Fields(*value, PathOf(key), file_);
  }

  // Fails on the first key that was never passed to Get. Calling it too early would report valid
  // fields as unknown.
  void Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!used_.count(it.key())) Fail(it.key(), "unknown field");
    }
  }

  const std::string& file() const { return file_; }

 private:
  const json& object_;
  std::string path_;
  const std::string& file_;
  std::set<std::string> used_;
};

Wave ParseWave(Fields& fields, const std::string& key, Wave fallback) {
  if (!fields.Has(key)) return fallback;
  const std::string name = fields.String(key, "");
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "triangle") return Wave::Triangle;
  if (name == "sine") return Wave::Sine;
  if (name == "noise") return Wave::Noise;
  fields.Fail(key, "unknown wave '" + name + "' (square, saw, triangle, sine or noise)");
}

Mood ParseMood(Fields& fields) {
  const std::string name = fields.String("mood", "calm");
  if (name == "calm") return Mood::Calm;
  if (name == "happy") return Mood::Happy;
  if (name == "angry") return Mood::Angry;
  if (name == "sad") return Mood::Sad;
  fields.Fail("mood", "unknown mood '" + name + "' (calm, happy, angry or sad)");
}

// Role::None can only be had by leaving the field out; the string "none" is an unknown role.
Role ParseRole(Fields& top) {
  if (!top.Has("role")) return Role::None;
  const std::string name = top.String("role", "");
  if (name == "tap") return Role::Tap;
  if (name == "jingle") return Role::Jingle;
  if (name == "voice") return Role::Voice;
  if (name == "object") return Role::Object;
  if (name == "music") return Role::Music;
  top.Fail("role", "unknown role '" + name + "' (tap, jingle, voice, object or music)");
}

// Fields left out keep the defaults of the Envelope struct, so {"release": 0.2} changes the
// release and leaves attack, decay and sustain alone.
Envelope ParseEnvelope(Fields& layer) {
  Envelope envelope;
  if (!layer.Has("envelope")) return envelope;
  Fields fields = layer.Child("envelope");
  envelope.attack = fields.Number("attack", envelope.attack, 0.0, 10.0);
  envelope.decay = fields.Number("decay", envelope.decay, 0.0, 30.0);
  envelope.sustain = fields.Number("sustain", envelope.sustain, 0.0, 1.0);
  envelope.release = fields.Number("release", envelope.release, 0.0, 10.0);
  fields.Finish();
  return envelope;
}

// Without the object the depth stays 0, which the renderer takes as no vibrato. Once the object is
// there, rate and depth must both be given.
Vibrato ParseVibrato(Fields& layer) {
  Vibrato vibrato;
  if (!layer.Has("vibrato")) return vibrato;
  Fields fields = layer.Child("vibrato");
  vibrato.rate = fields.RequiredNumber("rate", 0.0, 50.0);
  vibrato.depth = fields.RequiredNumber("depth", 0.0, 24.0);
  vibrato.delay = fields.Number("delay", 0.0, 0.0, kMaxDuration);
  fields.Finish();
  return vibrato;
}

Arpeggio ParseArpeggio(Fields& layer) {
  Arpeggio arpeggio;
  if (!layer.Has("arpeggio")) return arpeggio;
  Fields fields = layer.Child("arpeggio");
  const json* steps = fields.Get("steps");
  if (!steps) fields.Fail("steps", "missing");
  if (!steps->is_array() || steps->empty()) fields.Fail("steps", "expected a list of semitone offsets");
  for (std::size_t i = 0; i < steps->size(); ++i) {
    // The index becomes part of the key, so a bad third entry is reported as steps[2] under the
    // layer's path.
    arpeggio.steps.push_back(
        fields.CheckNumber("steps[" + std::to_string(i) + "]", (*steps)[i], -48.0, 48.0));
  }
  // The lower bound also keeps this above zero, as the renderer divides the note's time by it to
  // pick a step.
  arpeggio.every = fields.RequiredNumber("every", 0.005, 10.0);
  fields.Finish();
  return arpeggio;
}

Instrument ParseInstrument(Fields& layer, uint32_t defaultSeed) {
  Instrument instrument;
  instrument.wave = ParseWave(layer, "wave", Wave::Square);
  instrument.duty = layer.Number("duty", 0.5, 0.01, 0.99);
  instrument.envelope = ParseEnvelope(layer);
  instrument.vibrato = ParseVibrato(layer);
  instrument.arpeggio = ParseArpeggio(layer);
  instrument.lowpass = layer.Number("lowpass", 0.0, 0.0, kNyquist);
  instrument.highpass = layer.Number("highpass", 0.0, 0.0, kNyquist);
  instrument.gain = layer.Number("gain", 0.5, 0.0, 4.0);
  // Read as a double, which holds every 32-bit integer exactly. The range keeps the cast within
  // uint32_t; a fraction is dropped.
  instrument.seed = static_cast<uint32_t>(layer.Number("seed", defaultSeed, 0.0, 4294967295.0));
  return instrument;
}

// Default seed for a layer: the 32-bit FNV-1a hash of the clip's name, moved on by the layer's
// index so that layers of one clip differ. Unsigned arithmetic wraps, giving the same seed on
// every platform. Renaming a clip or reordering its layers changes the default seeds.
uint32_t NameSeed(const std::string& name, std::size_t index) {
  uint32_t h = 2166136261U;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
  return h + static_cast<uint32_t>(index) * 7919U;
}

struct ClipTiming {
  double duration;
  double tempo;  // 0 when the recipe sets none
};

// Fails on the given key when a sound would end past the clip. The caller picks the key to blame,
// and passes the Fields that holds it so the path comes out right.
void CheckEnd(Fields& layer, const std::string& key, double end, const ClipTiming& clip) {
  if (end > clip.duration + kEndSlack) {
    std::ostringstream reason;
    reason << "ends at " << end << " s, after the clip's end at " << clip.duration << " s";
    layer.Fail(key, reason.str());
  }
}

// Turns a "notes" string into notes in seconds. The layer's own tempo wins over the recipe's. At
// tempo 120 a beat lasts 0.5 s, so a 6-beat sequence with start 1 ends at 4 s. Pitch, length and
// repeat are not read on this route, so ParseLayer's Finish rejects them.
void AddSequence(Fields& layer, Layer& out, const ClipTiming& clip) {
  const double tempo = layer.Number("tempo", clip.tempo, 0.0, 1000.0);
  const std::string text = layer.String("notes", "");
  if (!(tempo > 0.0)) layer.Fail("notes", "needs a tempo (on the layer or the recipe)");
  const double start = layer.Number("start", 0.0, 0.0, clip.duration);
  NoteSequence sequence;
  try {
    sequence = ParseNoteSequence(text);
  } catch (const std::invalid_argument& e) {
    // Puts the file and field path around the sequence parser's bare reason.
    layer.Fail("notes", e.what());
  }
  const double beat = 60.0 / tempo;
  // Uses totalBeats rather than the last note, so a closing rest must fit into the clip too.
  CheckEnd(layer, "notes", start + sequence.totalBeats * beat, clip);
  for (const SequenceNote& s : sequence.notes) {
    Note note;
    note.start = start + s.beat * beat;
    note.length = s.beats * beat;
    note.freq = s.freq;
    note.slideTo = s.slideTo;
    out.notes.push_back(note);
  }
}

// Adds one note, or evenly spaced copies of it. For noise the pitch is a rate in Hz that may be
// left out, 0 meaning white noise, and note names are not accepted; the other waves need a pitch,
// as a number or a name.
void AddSingleNote(Fields& layer, Layer& out, const ClipTiming& clip) {
  const bool noise = out.instrument.wave == Wave::Noise;
  if (!noise && !layer.Has("pitch")) layer.Fail("pitch", "missing");
  Note note;
  note.freq = noise ? layer.Number("pitch", 0.0, 0.0, 44100.0) : layer.Pitch("pitch", 440.0);
  if (layer.Has("slide_to"))
    note.slideTo = noise ? layer.Number("slide_to", 0.0, 1.0, 44100.0) : layer.Pitch("slide_to", 0.0);
  note.start = layer.Number("start", 0.0, 0.0, clip.duration);
  // Left out, the length runs from the start to the clip's end.
  note.length = layer.Number("length", clip.duration - note.start, 0.001, kMaxDuration);
  CheckEnd(layer, "length", note.start + note.length, clip);
  int count = 1;
  double every = 0.0;
  if (layer.Has("repeat")) {
    Fields repeat = layer.Child("repeat");
    count = static_cast<int>(repeat.RequiredNumber("count", 1.0, 1000.0));
    every = repeat.RequiredNumber("every", 0.001, kMaxDuration);
    // Only the last copy needs checking, since each starts later than the one before. With start
    // 0.5, length 0.2, count 4 and every 0.3, it starts at 1.4 s and ends at 1.6 s.
    CheckEnd(repeat, "count", note.start + (count - 1) * every + note.length, clip);
    repeat.Finish();
  }
  for (int k = 0; k < count; ++k) {
    Note copy = note;
    copy.start = note.start + k * every;
    out.notes.push_back(copy);
  }
}

// Reads a layer whose sound comes from text. Unlike ParseLayer's other routes it does not require
// a wave, and it may append any number of layers, so recipe.layers need not match the JSON list
// index for index.
void AddBabble(Fields& layer, std::vector<Layer>& layers, const ClipTiming& clip, uint32_t defaultSeed) {
  const std::string text = layer.String("babble", "");
  VoiceStyle style;
  style.pitch = layer.Pitch("pitch", 440.0);
  style.wave = ParseWave(layer, "wave", Wave::Square);
  style.range = layer.Number("range", 4.0, 0.0, 24.0);
  style.brightness = layer.Number("brightness", 1.0, 0.1, 4.0);
  style.gain = layer.Number("gain", 0.5, 0.0, 4.0);
  style.mood = ParseMood(layer);
  style.vibrato = ParseVibrato(layer);
  style.seed = static_cast<uint32_t>(layer.Number("seed", defaultSeed, 0.0, 4294967295.0));
  const double start = layer.Number("start", 0.0, 0.0, clip.duration);
  const double length = layer.Number("length", clip.duration - start, 0.001, kMaxDuration);
  CheckEnd(layer, "length", start + length, clip);
  try {
    for (Layer& l : BabbleLayers(text, start, length, style)) layers.push_back(std::move(l));
  } catch (const std::invalid_argument& e) {
    // Reports text that BabbleLayers refuses under this layer's path, as AddSequence does for
    // notes.
    layer.Fail("babble", e.what());
  }
}

void ParseLayer(Fields& layer, std::vector<Layer>& layers, const ClipTiming& clip, uint32_t seed) {
  // The value is dropped; reading it checks that it is a string and marks it as known for Finish.
  layer.String("about", "");
  // Babble is tested first and reads its own set of fields, so a layer that also has "notes" or
  // "duty" fails in Finish.
  if (layer.Has("babble")) {
    AddBabble(layer, layers, clip, seed);
    layer.Finish();
    return;
  }
  // Needed here because ParseInstrument would quietly fall back to a square wave.
  if (!layer.Has("wave")) layer.Fail("wave", "missing");
  Layer out;
  out.instrument = ParseInstrument(layer, seed);
  if (layer.Has("notes")) {
    AddSequence(layer, out, clip);
  } else {
    AddSingleNote(layer, out, clip);
  }
  layer.Finish();
  layers.push_back(std::move(out));
}

}  // namespace

// The name goes into the recipe and also feeds the layers' default seeds.
Recipe ParseRecipe(const json& document, const std::string& name, const std::string& file) {
  Fields top(document, "", file);
  Recipe recipe;
  recipe.name = name;
  top.String("about", "");
  ClipTiming clip{0.0, top.Number("tempo", 0.0, 1.0, 1000.0)};
  if (top.Has("beats")) {
    if (clip.tempo <= 0.0) top.Fail("beats", "needs a tempo");
    if (top.Has("duration")) top.Fail("duration", "give either a duration or beats, not both");
    // 8 beats at tempo 120 make 8 * 60 / 120 = 4 s. The range here limits beats only, so the
    // length in seconds is checked next: 300 beats at that tempo would be 150 s and fail.
    clip.duration = top.RequiredNumber("beats", 0.01, 10000.0) * 60.0 / clip.tempo;
    if (clip.duration > kMaxDuration) top.Fail("beats", "the clip would last longer than 120 s");
  } else {
    clip.duration = top.RequiredNumber("duration", 0.001, kMaxDuration);
  }
  recipe.duration = clip.duration;
  recipe.role = ParseRole(top);
  if (recipe.role != Role::None && top.Has("volume"))
    top.Fail("volume", "a clip with a role plays at its role's loudness; leave the volume out");
  recipe.volume = top.Number("volume", 1.0, 0.0, 4.0);
  recipe.loop = top.Bool("loop", false);
  const json* layers = top.Get("layers");
  if (!layers) top.Fail("layers", "missing");
  if (!layers->is_array() || layers->empty()) top.Fail("layers", "expected a non-empty list of layers");
  for (std::size_t i = 0; i < layers->size(); ++i) {
    Fields layer((*layers)[i], "layers[" + std::to_string(i) + "]", file);
    // The index is the layer's place in the JSON list, not in recipe.layers, so a babble layer
    // does not shift the seeds of those after it.
    ParseLayer(layer, recipe.layers, clip, NameSeed(name, i));
  }
  top.Finish();
  return recipe;
}

namespace {

// A recipe is a few kilobytes. What is not a regular file (a FIFO, a device) is reported, never opened, so
// loading never waits for a writer; nor is a file far larger than any recipe read in.
constexpr std::uintmax_t kMaxRecipeBytes = 1 << 20;

std::string ReadRecipeText(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested before ec, because a missing file may set ec as well and would then get the longer
  // message.
  if (status.type() == std::filesystem::file_type::not_found) throw SoundRecipeError(file + ": cannot be read");
  if (ec) throw SoundRecipeError(file + ": cannot be read (it cannot be examined: " + ec.message() + ")");
  if (status.type() != std::filesystem::file_type::regular)
    throw SoundRecipeError(file + ": cannot be read (it is not a regular file)");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // If the size cannot be had, this check is passed over and opening the file decides.
  if (!ec && size > kMaxRecipeBytes)
    throw SoundRecipeError(file + ": cannot be read (it is far too large (" + std::to_string(size) + " bytes))");
  // Cleared so that an older error is not blamed for a failed open; if errno is still 0
  // afterwards, the message falls back to EIO.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it comes back as an empty string and is
  // then refused by json::parse.
  if (in) text << in.rdbuf();
  if (!in || in.bad())
    throw SoundRecipeError(file + ": cannot be read (it cannot be opened: " +
                           std::strerror(errno != 0 ? errno : EIO) + ")");
  return std::move(text).str();
}

}  // namespace

Recipe LoadRecipeFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  json document;
  try {
    document = json::parse(ReadRecipeText(path, file));
  } catch (const json::exception& e) {
    // Syntax errors, and numbers beyond what a double holds.
    throw SoundRecipeError(file + ": not valid JSON: " + e.what());
  }
  // Outside the try block, so field errors are not labelled as invalid JSON. For "sounds/tap.json"
  // the name is "tap".
  return ParseRecipe(document, path.stem().string(), file);
}

}  // namespace synth
