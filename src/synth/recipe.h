// The parsed form of a sound recipe: layers of notes, each layer with one instrument.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Envelope {
  double attack = 0.005;  // seconds to full level
  double decay = 0.08;    // seconds to (nearly) reach the sustain level
  double sustain = 0.7;   // level held while the note is down, 0..1
  double release = 0.04;  // seconds from note-off to silence; a note ends silent
};

struct Vibrato {
  double rate = 0.0;   // Hz
  double depth = 0.0;  // semitones either way
  double delay = 0.0;  // seconds into the note before it starts
};

struct Arpeggio {
  std::vector<double> steps;  // semitone offsets, cycled
  double every = 0.05;        // seconds per step
};

// How each note of a layer sounds.
struct Instrument {
  Wave wave = Wave::Square;
  double duty = 0.5;  // square only, 0..1
  Envelope envelope;
  Vibrato vibrato;
  Arpeggio arpeggio;
  double lowpass = 0.0;   // Hz, 0 = off
  double highpass = 0.0;  // Hz, 0 = off
  double gain = 0.5;
  uint32_t seed = 1;  // noise
};

struct Note {
  double start = 0.0;    // seconds from the clip's start
  double length = 0.0;   // seconds, release included
  double freq = 440.0;   // Hz at the note's start (noise: hold rate, 0 = white)
  double slideTo = 0.0;  // Hz at the note's end, 0 = steady
  double gain = 1.0;
  double duty = -1.0;     // overrides the instrument's when >= 0
  double lowpass = -1.0;  // overrides the instrument's when >= 0
};

struct Layer {
  Instrument instrument;
  std::vector<Note> notes;
};

// What a clip is for, which sets how loud it plays: a tap answers a finger and stays small, the music sits
// under everything, and jingles (a clear, a pick-up) stand out the most.
enum class Role { None, Tap, Jingle, Voice, Object, Music };

struct Recipe {
  std::string name;
  double duration = 0.0;
  Role role = Role::None;  // None: the clip keeps its recipe's level, only its peak is limited
  double volume = 1.0;
  bool loop = false;
  std::vector<Layer> layers;
};

// Builds a recipe from its JSON. `file` is only used in error messages, which name it and the field:
// "content/sounds/X.json: field 'layers[0].wave': unknown wave 'sqare'".
Recipe ParseRecipe(const nlohmann::json& json, const std::string& name, const std::string& file);

// Reads and parses one recipe file; the clip's name is the file's stem.
Recipe LoadRecipeFile(const std::filesystem::path& path);

}  // namespace synth
