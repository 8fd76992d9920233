// The sound tools of the command line, on the content the game ships.
#include "app/sound_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "synth/documented_loudness.h"
#include "synth/sound_bank.h"

namespace {

// Runs the list, measure and render commands in-process on the shipped content and checks their
// return values, their text and the bytes of a written WAV. The commands write to string streams
// owned by each test, so a failed assertion can show the error text. The expected clip counts and
// sample lengths come from ContentBank, which loads the bank on first use and then hands the same
// one to every later caller.
const synth::SoundBank& ContentBank() {
  static const synth::SoundBank bank = synth::SoundBank::Load(POMRIT_CONTENT_DIR);
  return bank;
}

TEST(SoundCommands, ListPrintsNameAndDuration) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(app::ListSoundsCommand(POMRIT_CONTENT_DIR, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("BUTTONSE 0.120\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BGM 60.000\n"), std::string::npos) << text;
  // Counting newlines ties the listing to one terminated line per clip, so a dropped or doubled
  // clip shows even if its name is not checked above.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
            ContentBank().Names().size());
}

TEST(SoundCommands, MeasurePrintsEveryClipsLoudness) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(app::MeasureSoundsCommand(POMRIT_CONTENT_DIR, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the heading
  std::map<std::string, double> loudness;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    double value = 0.0;
    fields >> name >> value;
    loudness[name] = value;
  }
  // This has to run before the lookup below, because operator[] adds a zero entry when BGM is
  // absent and would change the size.
  EXPECT_EQ(loudness.size(), ContentBank().Names().size());
  EXPECT_NEAR(loudness["BGM"], synthtest::DocumentedLoudness(synth::Role::Music), 0.5);
}

TEST(SoundCommands, RenderWritesAPlayableWav) {
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / "pomrit_synth_test_getse.wav";
  std::ostringstream err;
  ASSERT_EQ(app::RenderSoundCommand(POMRIT_CONTENT_DIR, "GETSE", wav, err), 0) << err.str();
  std::ifstream in(wav, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(wav);
  const std::size_t samples = ContentBank().Samples("GETSE").size();
  // A 44-byte header and two bytes per sample: 1000 samples make 2044 bytes. Being an assertion,
  // it also keeps the fixed offsets read below inside the string.
  ASSERT_EQ(bytes.size(), 44 + samples * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  const auto u32 = [&](std::size_t at) {
    uint32_t v = 0;
    // WAV numbers are little-endian, so the highest byte is taken first: 44 AC 00 00 becomes
    // 0x0000AC44, which is 44100.
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  EXPECT_EQ(u32(24), 44100U);
  EXPECT_EQ(u32(40), samples * 2);
}

TEST(SoundCommands, RenderReportsUnknownClipAndUnwritableFile) {
  std::ostringstream err;
  EXPECT_EQ(app::RenderSoundCommand(POMRIT_CONTENT_DIR, "NOPE", "/tmp/x.wav", err), 1);
  EXPECT_NE(err.str().find("NOPE"), std::string::npos);
  // Emptied so that the next search sees only the second command's message.
  err.str("");
  EXPECT_EQ(app::RenderSoundCommand(POMRIT_CONTENT_DIR, "GETSE", "/no/such/dir/x.wav", err), 1);
  EXPECT_NE(err.str().find("/no/such/dir/x.wav"), std::string::npos);
}

}  // namespace
