// Recipes: what a recipe means, and how a bad one is reported.
#include "synth/recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "synth/babble.h"
#include "synth/loudness.h"
#include "synth/note_sequence.h"
#include "synth/renderer.h"
#include "synth/sound_bank.h"
#include "synth/documented_loudness.h"

namespace {

using nlohmann::json;

// Both arguments besides the text turn up in tests: the path is what the error cases expect at the
// front of a message, and no such file is opened here. The text must be well-formed JSON, because
// a syntax error is thrown by the JSON reader before ParseRecipe runs, and ErrorOf does not catch
// that type.
synth::Recipe Parse(const std::string& text) {
  return synth::ParseRecipe(json::parse(text), "X", "content/sounds/X.json");
}

// Turns a refusal into text that can be compared. Just SoundRecipeError is caught, so a recipe
// refused with another exception type fails the test instead of passing as a message.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const synth::SoundRecipeError& e) {
    return e.what();
  }
  // Matches none of the expected fragments, so a bad recipe that parses fails its case and shows
  // this in the output.
  return "(no error)";
}

TEST(RecipeErrors, NameTheFileAndTheField) {
  // Where a message holds a time, it follows from the recipe: a start of 0.1 s plus a length of
  // 0.2 s ends at 0.3 s, past a 0.2 s clip; three one-beat notes at tempo 120 last 3 * 0.5 = 1.5
  // s, past a 1 s clip.
  const struct {
    const char* recipe;
    const char* message;
  } cases[] = {
      {R"({"duration": 0.2, "layers": [{"wave": "sqare", "pitch": "A4"}]})",
       "content/sounds/X.json: field 'layers[0].wave': unknown wave 'sqare'"},
      {R"({"layers": [{"wave": "sine", "pitch": "A4"}]})",
       "content/sounds/X.json: field 'duration': missing"},
      {R"({"duration": -1, "layers": [{"wave": "sine", "pitch": "A4"}]})",
       "field 'duration': -1 is out of range"},
      {R"({"duration": 0.2, "layers": []})", "field 'layers': expected a non-empty list"},
      {R"({"duration": 0.2, "layers": [{"wave": "sine", "pitch": "H4"}]})",
       "field 'layers[0].pitch': unknown note"},
      {R"({"duration": 0.2, "layers": [{"wave": "sine"}]})", "field 'layers[0].pitch': missing"},
      {R"({"duration": 0.2, "layers": [{"wave": "sine", "pitch": "A4", "envelope": {"atack": 0.1}}]})",
       "field 'layers[0].envelope.atack': unknown field"},
      {R"({"duration": 0.2, "layers": [{"wave": "sine", "pitch": "A4", "start": 0.1, "length": 0.2}]})",
       "field 'layers[0].length': ends at 0.3 s, after the clip's end at 0.2 s"},
      {R"({"duration": 1, "tempo": 120, "layers": [{"wave": "sine", "notes": "C5 D5 E5"}]})",
       "field 'layers[0].notes': ends at 1.5 s"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "notes": "C5"}]})",
       "field 'layers[0].notes': needs a tempo"},
      {R"({"duration": 1, "tempo": 120, "layers": [{"wave": "sine", "notes": "C5 [D5"}]})",
       "field 'layers[0].notes': '[' without ']'"},
      {R"({"duration": 1, "layers": [{"wave": "sine", "pitch": "A4", "repeat": {"count": 5, "every": 0.3}, "length": 0.1}]})",
       "field 'layers[0].repeat.count': ends at"},
      {R"({"duration": 0.1, "layers": [{"babble": "こんにちは、みなさん、ゼンモです"}]})",
       "field 'layers[0].babble': 14 syllables do not fit"},
      {R"({"duration": 0.5, "layers": [{"babble": "!!"}]})",
       "field 'layers[0].babble': no syllables to speak"},
      {R"({"duration": 0.5, "layers": [{"babble": "はい", "mood": "grumpy"}]})",
       "field 'layers[0].mood': unknown mood"},
      {R"({"duration": 0.5, "layrs": [], "layers": [{"wave": "noise"}]})", "field 'layrs': unknown field"},
      {R"([1, 2])", "content/sounds/X.json: expected an object"},
      {R"({"duration": 0.2, "role": "alarm", "layers": [{"wave": "sine", "pitch": "A4"}]})",
       "field 'role': unknown role 'alarm'"},
      {R"({"duration": 0.2, "role": "tap", "volume": 2, "layers": [{"wave": "sine", "pitch": "A4"}]})",
       "field 'volume': a clip with a role plays at its role's loudness"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf(c.recipe);
    // A search rather than an equality, so a case may give just the part of the message it cares
    // about; the few that start with the path also pin the file name.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.recipe << "\n  gave: " << message;
  }
}

TEST(RecipeErrors, LoadingNamesTheBrokenFile) {
  // A number beyond a double is refused by the JSON reader itself; it is a broken file all the same.
  for (const char* text :
       {R"({"duration": 0.1, "layers": [)", R"({"duration": 1e400, "layers": [{"wave": "noise"}]})"}) {
    SCOPED_TRACE(text);
    const auto dir = std::filesystem::temp_directory_path() / "pomrit_synth_bad_content";
    std::filesystem::create_directories(dir / "sounds");
    {
      // Each stream is a temporary that closes at the end of its statement, so both files are
      // complete on disk before Load reads them. The good recipe beside the broken one makes the
      // message pick out the right file.
      std::ofstream(dir / "sounds" / "GOOD.json") << R"({"duration": 0.1, "layers": [{"wave": "noise"}]})";
      std::ofstream(dir / "sounds" / "BROKEN.json") << text;
    }
    try {
      synth::SoundBank::Load(dir);
      // Records the failure without leaving the test, so the folder is still removed below.
      ADD_FAILURE() << "a broken recipe loaded";
    } catch (const synth::SoundRecipeError& e) {
      EXPECT_NE(std::string(e.what()).find("BROKEN.json: not valid JSON"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
  }
}

// A clip's name comes from its file name without the folder, so GETSE.json in the root and in a
// subfolder claim the same clip.
TEST(RecipeErrors, TwoRecipesOfOneNameAreRefused) {
  const auto dir = std::filesystem::temp_directory_path() / "pomrit_synth_twice_content";
  std::filesystem::create_directories(dir / "sounds" / "GameManager");
  {
    std::ofstream(dir / "sounds" / "GETSE.json") << R"({"duration": 0.1, "layers": [{"wave": "noise"}]})";
    std::ofstream(dir / "sounds" / "GameManager" / "GETSE.json")
        << R"({"duration": 0.2, "layers": [{"wave": "noise"}]})";
    std::ofstream(dir / "sounds" / "GameManager" / "OKSE.json")
        << R"({"duration": 0.2, "layers": [{"wave": "noise"}]})";
  }
  try {
    synth::SoundBank::Load(dir);
    ADD_FAILURE() << "a clip defined twice loaded";
  } catch (const synth::SoundRecipeError& e) {
    // The expected text stops before the path, because directories are listed in no fixed order
    // and either file may be the one met first.
    EXPECT_NE(std::string(e.what()).find("the clip 'GETSE' is already defined by"), std::string::npos)
        << e.what();
  }
  // With one of the two gone the same folder must load, which shows that the duplicate alone was
  // the reason for the refusal.
  std::filesystem::remove(dir / "sounds" / "GETSE.json");
  const synth::SoundBank bank = synth::SoundBank::Load(dir);  // subfolders are read
  EXPECT_EQ(bank.Names(), (std::vector<std::string>{"GETSE", "OKSE"}));
  std::filesystem::remove_all(dir);
}

TEST(Recipe, BeatsAndTempoFixTheDuration) {
  // At tempo 120 a beat is 0.5 s, so 6 beats make 3 s. C5 takes 0 to 1 s, the rest runs to 1.5 s,
  // and E5 fills the remaining 1.5 s. The rest yields no note, hence two notes, and 3 * 44100
  // gives 132300 samples.
  const synth::Recipe r =
      Parse(R"({"tempo": 120, "beats": 6, "layers": [{"wave": "sine", "notes": "C5/2 r E5/3"}]})");
  EXPECT_DOUBLE_EQ(r.duration, 3.0);
  ASSERT_EQ(r.layers[0].notes.size(), 2U);
  EXPECT_DOUBLE_EQ(r.layers[0].notes[1].start, 1.5);
  EXPECT_DOUBLE_EQ(r.layers[0].notes[1].length, 1.5);
  EXPECT_EQ(synth::RenderRecipe(r).size(), 132300U);
}

TEST(Recipe, SampleCountRoundsTheDuration) {
  // 0.0333 s is 1468.53 samples: the clip has 1469, never one short or one long.
  const synth::Recipe r = Parse(R"({"duration": 0.0333, "layers": [{"wave": "square", "pitch": 440}]})");
  EXPECT_EQ(synth::RenderRecipe(r).size(), 1469U);
  // The count worked out from the duration alone must agree with the rendered buffer.
  EXPECT_EQ(synth::SampleCount(0.0333), 1469);
}

TEST(Recipe, LoudMixesAreTurnedDownBelowFullScale) {
  const synth::Recipe r = Parse(
      R"({"duration": 0.2, "volume": 4, "layers": [{"wave": "square", "pitch": 220, "gain": 4},
          {"wave": "saw", "pitch": 330, "gain": 4}]})");
  int peak = 0;
  for (const int16_t s : synth::RenderRecipe(r)) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The limit is a fraction of full scale, so it is scaled and rounded to a 16-bit value before
  // the comparison.
  EXPECT_LE(peak, static_cast<int>(std::lround(synth::kPeakLimit * 32767)));
  // The lower bound, about 0.85 of full scale, keeps a render that is silent or turned down too
  // far from passing.
  EXPECT_GT(peak, 28000);
}

TEST(Recipe, ANoteWithAReleaseAsLongAsItselfStillSounds) {
  // Short notes of a slow-fading instrument: the release must fade from the level the note reached.
  const synth::Recipe r = Parse(
      R"({"duration": 0.3, "tempo": 600, "layers": [{"wave": "sine", "notes": "C5 E5 G5",
          "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
  // Tempo 600 gives 0.1 s a beat, so each note is 4410 samples long and its 0.2 s release is twice
  // that.
  const auto samples = synth::RenderRecipe(r);
  for (int note = 0; note < 3; ++note) {
    int peak = 0;
    // Each note is searched in its own window, such as 4410 to 8819 for the second, so a loud
    // neighbour cannot hide a silent one.
    for (int i = note * 4410; i < (note + 1) * 4410; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 8000) << "note " << note;
  }
}

TEST(Recipe, ARoleSetsTheLoudnessWhateverTheGains) {
  const auto loudness = [](const char* role, double gain) {
    char text[256];
    std::snprintf(
        text, sizeof text,
        R"({"duration": 0.5, "role": "%s", "layers": [{"wave": "square", "pitch": "A4", "gain": %g}]})", role,
        gain);
    return synth::MeasureClip(synth::RenderRecipe(Parse(text)), 44100).loudness;
  };
  // The two gains are 40 times apart, about 32 dB, yet both must land within 0.2 of the same
  // documented figure.
  EXPECT_NEAR(loudness("object", 0.05), synthtest::DocumentedLoudness(synth::Role::Object), 0.2);
  EXPECT_NEAR(loudness("object", 2.0), synthtest::DocumentedLoudness(synth::Role::Object), 0.2);
  EXPECT_NEAR(loudness("tap", 0.5), synthtest::DocumentedLoudness(synth::Role::Tap), 0.2);

  // Clicks far louder than they are long: a plain gain would clip them, so they reach their loudness through
  // the limiter.
  const auto clicks = synth::RenderRecipe(Parse(
      R"({"duration": 1, "role": "jingle", "layers": [{"wave": "noise", "length": 0.02,
          "repeat": {"count": 10, "every": 0.1}, "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 0}}]})"));
  const synth::ClipLevels levels = synth::MeasureClip(clicks, 44100);
  // The tolerance is wider than the 0.2 above because limiting reshapes the peaks, so the loudness
  // is not met as exactly as by a plain gain.
  EXPECT_NEAR(levels.loudness, synthtest::DocumentedLoudness(synth::Role::Jingle), 2.0);
  // The margin is about three 16-bit steps, enough for rounding to whole samples.
  EXPECT_LE(levels.peak, synth::kPeakLimit + 1e-4);
}

TEST(Recipe, PitchFollowsTheNote) {
  // Count rising zero crossings of a plain sine: A4 over one second crosses 440 times.
  const synth::Recipe r = Parse(
      R"({"duration": 1, "layers": [{"wave": "sine", "pitch": "A4",
          "envelope": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.001}}]})");
  const auto samples = synth::RenderRecipe(r);
  int crossings = 0;
  // Zero counts as the upper side alone, so a sample of exactly zero cannot make one crossing
  // count twice.
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  // One crossing may be missing at the start, where no negative sample comes before the first
  // rise.
  EXPECT_NEAR(crossings, 440, 1);
}

TEST(NoteSequence, GroupsRepeatAndRestsLeaveGaps) {
  const synth::NoteSequence s = synth::ParseNoteSequence("C4/0.5 [D4 r/0.5]*3 | E4>G4/2");
  ASSERT_EQ(s.notes.size(), 5U);
  // The first C4 takes 0.5 beats, each round of the group 1 + 0.5, and the slide 2, making 7 in
  // all. The third D4 therefore starts at 0.5 + 2 * 1.5 = 3.5 and the slide at 5. The bar line
  // adds neither a note nor time.
  EXPECT_DOUBLE_EQ(s.totalBeats, 0.5 + 3 * 1.5 + 2);
  EXPECT_DOUBLE_EQ(s.notes[3].beat, 3.5);  // third D4
  EXPECT_DOUBLE_EQ(s.notes[4].beat, 5.0);
  EXPECT_NEAR(s.notes[4].slideTo, 392.0, 0.01);
  // The last text is well formed but would unfold to 2 * 200 * 200 * 200 = 16 million notes, so
  // nested repeats must be bounded as a whole and not one by one.
  for (const char* bad : {"C4/0", "C4/x", "Q4", "[C4]*0", "C4]", "C#", "[[[C4 D4]*200]*200]*200"}) {
    EXPECT_THROW(synth::ParseNoteSequence(bad), std::invalid_argument) << bad;
  }
}

TEST(Babble, OneBlipPerMora) {
  const struct {
    const char* text;
    int morae;
  } cases[] = {
      {"ありがとう", 5},     {"チャンネル", 4},  // チャ is one mora, ン is one
      {"やったー！", 2},                         // っ is a stop and ー holds, neither is a blip of its own
      {"はい、どうも。", 5},                     // punctuation breathes, it is no blip
      {"登録", 4},                               // each kanji reads as two morae
      {"hello", 2},
  };
  for (const auto& c : cases) {
    int morae = 0;
    // The list may also hold entries of other kinds, so its size is not the number of blips.
    for (const auto& s : synth::SplitLine(c.text).syllables) morae += s.kind == synth::Syllable::Kind::Mora;
    EXPECT_EQ(morae, c.morae) << c.text;
  }
}

TEST(Babble, QuestionsRiseAndBlipsStayInsideTheLine) {
  using Ending = synth::SpokenLine::Ending;
  EXPECT_EQ(synth::SplitLine("ぼくだよ！").ending, Ending::Exclaim);
  EXPECT_EQ(synth::SplitLine("やあ！ぼくだよ").ending, Ending::Plain);  // a mid-line "！" is not the end
  EXPECT_EQ(synth::SplitLine("ほんと？").ending, Ending::Question);
  EXPECT_EQ(synth::SplitLine("そっか…").ending, Ending::Trail);

  synth::VoiceStyle style;
  // The lines differ in their closing mark alone, so a different last slide can come from nothing
  // but the ending. Both are placed at 0.2 s for 1 s, which gives the bounds 0.2 and 1.2 checked
  // below.
  const auto asked = synth::BabbleLayers("そうなの？", 0.2, 1.0, style);
  const auto told = synth::BabbleLayers("そうなの。", 0.2, 1.0, style);
  const synth::Note& askedLast = asked[0].notes.back();
  const synth::Note& toldLast = told[0].notes.back();
  // A ratio above 1.2 is a rise of more than three semitones, while the plain ending must fall.
  EXPECT_GT(askedLast.slideTo / askedLast.freq, 1.2);
  EXPECT_LT(toldLast.slideTo / toldLast.freq, 1.0);
  for (const auto& layer : asked) {
    for (const auto& note : layer.notes) {
      EXPECT_GE(note.start, 0.2);
      // The small margin allows for rounding when start and length are added.
      EXPECT_LE(note.start + note.length, 1.2 + 1e-9);
    }
  }
}

}  // namespace
