// Clips played as they are made: the stream must give the very samples of the clip rendered in one go, in
// whatever stretches it is asked for, and go round a loop seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "synth/loudness.h"
#include "synth/recipe.h"
#include "synth/renderer.h"
#include "synth/sound_bank.h"
#include "synth/documented_loudness.h"

namespace {

synth::Recipe Parse(const std::string& text) {
  return synth::ParseRecipe(nlohmann::json::parse(text), "X", "content/sounds/X.json");
}

// Measured and rendered in uneven stretches, so that they split pairs of the loudness measure, the notes'
// pitch steps and the mixing blocks anywhere.
std::vector<int16_t> Streamed(synth::ClipStream& stream) {
  const int64_t steps[] = {1, 15, 17, 333, 1024, 4099};
  for (std::size_t k = 0; !stream.MeasureSome(steps[k % 6]); ++k) {
  }
  std::vector<int16_t> out(static_cast<std::size_t>(stream.size()));
  for (std::size_t k = 0; stream.position() < stream.size(); ++k) {
    const int64_t at = stream.position();
    stream.Render(out.data() + at, std::min(steps[k % 6], stream.size() - at));
  }
  return out;
}

// Short clips render whole; streamed, they must come out the same, whatever their level is set by.
TEST(ClipStream, GivesTheSamplesOfTheWholeClipRender) {
  // Overlapping noise notes share their layer's generator; slides, vibrato, arpeggios and plucks change the
  // pitch every few samples; the clip ends inside a pair of samples.
  const std::string layers = R"("layers": [
      {"wave": "noise", "highpass": 500, "gain": 0.3, "length": 0.35, "repeat": {"count": 13, "every": 0.2},
       "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.1}},
      {"wave": "noise", "pitch": 3000, "start": 1.0, "length": 0.6, "gain": 0.2},
      {"wave": "square", "duty": 0.25, "lowpass": 3000, "tempo": 150, "notes": "C5 E5>G5/2 r/0.5 [A4/0.5 B4/0.5]*3",
       "vibrato": {"rate": 6, "depth": 0.3, "delay": 0.1}},
      {"wave": "triangle", "pitch": "C4", "arpeggio": {"steps": [0, 4, 7], "every": 0.07},
       "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0}, "length": 0.5,
       "repeat": {"count": 5, "every": 0.6}},
      {"wave": "saw", "pitch": "G2", "slide_to": "C2", "start": 2.0, "lowpass": 800}])";
  const struct {
    const char* top;
  } cases[] = {
      {R"("duration": 2.90001, "role": "music")"},  // a plain gain meets the loudness
      {R"("duration": 2.90001, "volume": 3)"},       // no role: turned down as a whole, under the limit
      {R"("duration": 2.90001, "volume": 0.2)"},     // no role, quiet: kept as it is
  };
  for (const auto& c : cases) {
    const synth::Recipe recipe = Parse("{" + std::string(c.top) + ", " + layers + "}");
    synth::ClipStream stream(recipe);
    const std::vector<int16_t> streamed = Streamed(stream);
    ASSERT_TRUE(stream.streamable()) << c.top;
    EXPECT_EQ(streamed, synth::RenderRecipe(recipe)) << c.top;
  }
}

TEST(ClipStream, TheMusicStreamsAndGoesRoundItsLoopSeamlessly) {
  const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  ASSERT_TRUE(bank.Streams("BGM"));
  EXPECT_FALSE(bank.Streams("GETSE"));
  const std::unique_ptr<synth::ClipStream> stream = bank.OpenStream("BGM");
  const std::vector<int16_t> once = Streamed(*stream);
  ASSERT_TRUE(stream->streamable());
  EXPECT_EQ(once, bank.Samples("BGM"));
  EXPECT_NEAR(synth::MeasureClip(once, 44100).loudness, synthtest::DocumentedLoudness(synth::Role::Music), 0.5);

  // The second time round is the first again, from its first sample.
  stream->Rewind();
  std::vector<int16_t> again(44100);
  stream->Render(again.data(), 44100);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), once.begin()));
}

// Clicks far louder than they are long reach their loudness only through the limiter, which must see the
// whole clip: a long clip like that is rendered whole, and its stream plays that.
TEST(ClipStream, AClipThatNeedsTheLimiterIsRenderedWhole) {
  const synth::Recipe recipe = Parse(
      R"({"duration": 9, "role": "jingle", "layers": [{"wave": "noise", "length": 0.02,
          "repeat": {"count": 80, "every": 0.1}, "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 0}}]})");
  synth::ClipStream stream(recipe);
  const std::vector<int16_t> streamed = Streamed(stream);
  EXPECT_FALSE(stream.streamable());
  EXPECT_EQ(streamed, synth::RenderRecipe(recipe));
  const synth::ClipLevels levels = synth::MeasureClip(streamed, 44100);
  EXPECT_NEAR(levels.loudness, synthtest::DocumentedLoudness(synth::Role::Jingle), 2.0);
  EXPECT_LE(levels.peak, synth::kPeakLimit + 1e-4);
}

}  // namespace
