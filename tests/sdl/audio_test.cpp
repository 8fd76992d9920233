#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "synth/channel_mix.h"
#include "synth/recipe.h"
#include "synth/renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"

namespace sdlfront {
namespace {

TEST(SdlAudio, WithoutADeviceRunsSilentlyAndStillMixes) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // what a machine without a sound card looks like to SDL
  const std::vector<std::int16_t> tone(44100 * 3, 1000);
  std::vector<std::string> logs;
  SdlAudio audio(
      [&](const std::string& clip) {
        return clip == "TONE" ? SdlAudio::Pcm{&tone, nullptr} : SdlAudio::Pcm{};
      },
      [&](const std::string& line) { logs.push_back(line); });

  ASSERT_TRUE(audio.open());
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("playing silently"), std::string::npos) << logs[0];

  const engine::AudioClip music{"TONE", 3.0, true};
  const engine::AudioClip effect{"TONE", 3.0, false};
  // Asked for before the clip is made: the voices wait for it, then start.
  audio.StartVoice(1, music, true, 0.5f);
  audio.StartVoice(2, effect, false, 1.0f);
  audio.StartVoice(3, effect, false, 1.0f);
  EXPECT_TRUE(audio.VoicePlaying(2));
  audio.Settle();
  // One-shots play over each other; the music has its own channel.
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_TRUE(audio.VoicePlaying(1));
  EXPECT_TRUE(audio.VoicePlaying(2));
  EXPECT_TRUE(audio.VoicePlaying(3));

  audio.StopVoice(2);
  EXPECT_FALSE(audio.VoicePlaying(2));
  EXPECT_TRUE(audio.VoicePlaying(3));
  EXPECT_TRUE(audio.MusicPlaying());
  audio.StopVoice(1);
  EXPECT_FALSE(audio.MusicPlaying());

  // A voice stopped while its clip is still being made never starts.
  audio.ReleaseClips();
  audio.StartVoice(4, effect, false, 1.0f);
  audio.StopVoice(4);
  audio.Settle();
  EXPECT_FALSE(audio.VoicePlaying(4));

  audio.StartVoice(5, engine::AudioClip{"NO-SUCH-CLIP", 1.0, false}, false, 1.0f);
  audio.Settle();
  EXPECT_FALSE(audio.VoicePlaying(5));
  EXPECT_EQ(logs.size(), 1u);
}

// Our mix adds each channel as SDL mixes audio (what the game's sound was always summed with), for every
// sample, at every kind of level, onto quiet and onto already loud sums.
TEST(SdlAudio, TheMixAddsEachChannelAsSdlMixesAudio) {
  std::vector<std::int16_t> every;
  for (int s = -32768; s <= 32767; ++s) every.push_back(static_cast<std::int16_t>(s));
  for (const int level : {0, 1, 37, 64, 100, 127, 128}) {
    for (const int under : {-32768, -20000, -1, 0, 1, 12345, 32767}) {
      std::vector<std::int16_t> ours(every.size(), static_cast<std::int16_t>(under));
      std::vector<std::int16_t> sdls = ours;
      synth::MixInto(ours.data(), every.data(), every.size(), level);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(sdls.data()), reinterpret_cast<const Uint8*>(every.data()),
                         AUDIO_S16SYS, static_cast<Uint32>(every.size() * sizeof(std::int16_t)), level);
      ASSERT_EQ(ours, sdls) << "level " << level << " onto " << under;
    }
  }
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<char*>(samples.data()));
  return samples;
}

// The music is made as it plays: nothing is made before the first frame is on screen, and then the device
// hears the clip's own samples, round its loop without a gap. SDL's "disk" driver writes everything the
// device is given to a file, at the sound card's pace.
TEST(SdlAudio, TheMusicStreamsTheClipsSamplesRoundItsLoop) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pomrit-audio-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const synth::Recipe song = synth::ParseRecipe(nlohmann::json::parse(R"({"duration": 0.3, "role": "music",
      "loop": true, "layers": [{"wave": "square", "lowpass": 2000, "notes": "C5 E5 G5", "tempo": 600}]})"),
                                                  "SONG", "SONG.json");
  const std::vector<std::int16_t> clip = synth::RenderRecipe(song);
  const std::size_t wanted = 3 * clip.size();
  std::atomic<int> asked{0};
  {
    SdlAudio audio(
        [&](const std::string&) {
          ++asked;
          SdlAudio::Pcm pcm;
          pcm.stream = std::make_unique<synth::ClipStream>(song);
          return pcm;
        },
        nullptr);
    ASSERT_TRUE(audio.open());
    ASSERT_FALSE(audio.silent());

    audio.StartVoice(1, engine::AudioClip{"SONG", 0.3, true}, true, 1.0f);
    audio.Update();
    EXPECT_EQ(asked, 0) << "a clip was made before the first frame was shown";
    audio.Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(audio.MusicPlaying());
    // The sound thread runs at the device's pace: wait for three times round. A loaded machine (or a
    // sanitizer build) can hold the thread back for seconds, so the wait is long and ends as soon as the
    // file holds enough after the silence before the music.
    for (int wait = 0; wait < 3000; ++wait) {
      const std::vector<std::int16_t> got = ReadSamples(file);
      const auto start = std::find_if(got.begin(), got.end(), [](std::int16_t s) { return s != 0; });
      if (got.end() - start >= static_cast<std::ptrdiff_t>(wanted)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    audio.StopVoice(1);
    EXPECT_FALSE(audio.MusicPlaying());
  }
  unsetenv("SDL_DISKAUDIOFILE");
  const std::vector<std::int16_t> got = ReadSamples(file);
  std::filesystem::remove(file);
  const auto first = std::find_if(clip.begin(), clip.end(), [](std::int16_t s) { return s != 0; });
  const auto start = std::find_if(got.begin(), got.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_GE(got.end() - start, static_cast<std::ptrdiff_t>(wanted - static_cast<std::size_t>(first - clip.begin())));
  std::vector<std::int16_t> looped;
  for (int round = 0; round < 3; ++round) looped.insert(looped.end(), clip.begin(), clip.end());
  EXPECT_TRUE(std::equal(looped.begin() + (first - clip.begin()), looped.end(), start));
}

TEST(SdlAudio, AMachineWithoutASoundCardSaysSoInOneLineOfOurOwn) {
  if (std::filesystem::exists("/proc/asound/cards")) GTEST_SKIP() << "this machine has sound cards";
  unsetenv("SDL_AUDIODRIVER");
  std::vector<std::string> logs;
  // The sound libraries write to the terminal's error stream directly, below std::cerr.
  testing::internal::CaptureStderr();
  {
    SdlAudio audio([](const std::string&) { return SdlAudio::Pcm{}; },
                   [&](const std::string& line) { logs.push_back(line); });
    EXPECT_TRUE(audio.open());
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("no sound device"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace sdlfront
