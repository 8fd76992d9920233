#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/synth/recipe.h"
#include "engine/synth/renderer.h"
#include "platform/sdl/sdl_audio.h"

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

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The music is made as it plays: nothing is made before the first frame is on screen, and then the device
// hears the clip's own samples, round its loop without a gap. SDL's disk driver writes what the device is
// given to a file, as fast as it is mixed.
TEST(SdlAudio, TheMusicStreamsTheClipsSamplesRoundItsLoop) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "pomrit_audio_test_music.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const engine::Recipe song = engine::ParseRecipe(nlohmann::json::parse(R"({"duration": 0.3, "role": "music",
      "loop": true, "layers": [{"wave": "square", "lowpass": 2000, "notes": "C5 E5 G5", "tempo": 600}]})"),
                                                  "SONG", "SONG.json");
  const std::vector<std::int16_t> clip = engine::RenderRecipe(song);
  const auto first = std::find_if(clip.begin(), clip.end(), [](std::int16_t s) { return s != 0; });
  std::vector<std::int16_t> looped;
  for (int round = 0; round < 3; ++round) looped.insert(looped.end(), clip.begin(), clip.end());
  looped.erase(looped.begin(), looped.begin() + (first - clip.begin()));

  std::atomic<int> asked{0};
  std::vector<std::int16_t> heard;
  {
    SdlAudio audio(
        [&](const std::string&) {
          ++asked;
          SdlAudio::Pcm pcm;
          pcm.stream = std::make_unique<engine::ClipStream>(song);
          return pcm;
        },
        nullptr);
    ASSERT_TRUE(audio.open());
    EXPECT_FALSE(audio.silent());
    audio.StartVoice(1, engine::AudioClip{"SONG", 0.3, true}, true, 1.0f);
    audio.Update();
    EXPECT_EQ(asked, 0) << "a clip was made before the first frame was shown";
    audio.Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(audio.MusicPlaying());
    // Until the file holds three times round after the silence before the music started.
    for (int wait = 0; wait < 500; ++wait) {
      heard = ReadSamples(file);
      const auto start = std::find_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; });
      if (heard.end() - start > static_cast<std::ptrdiff_t>(looped.size())) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::filesystem::remove(file);
  const auto start = std::find_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_GT(heard.end() - start, static_cast<std::ptrdiff_t>(looped.size()));
  EXPECT_TRUE(std::equal(looped.begin(), looped.end(), start));
}

// Clips over each other add up, each at its voice's volume, are held within 16 bits where they pass it,
// and end with their last sample.
TEST(SdlAudio, ClipsAddUpAtTheirVolumesAndEnd) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "pomrit_audio_test_mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const std::vector<std::int16_t> low(4410, 1000);
  const std::vector<std::int16_t> high(2205, 2000);
  const std::vector<std::int16_t> loud(441, 30000);
  const struct {
    std::vector<std::pair<const char*, float>> voices;
    std::int64_t sum;  // of everything heard
    int peak;
  } cases[] = {
      {{{"LOW", 1.0f}, {"HIGH", 0.5f}}, 4410 * 1000 + 2205 * 1000, 2000},
      {{{"LOUD", 1.0f}, {"LOUD", 1.0f}}, 441 * 32767, 32767},
  };
  for (const auto& c : cases) {
    std::vector<std::int16_t> heard;
    {
      SdlAudio audio(
          [&](const std::string& clip) {
            return SdlAudio::Pcm{clip == "LOW" ? &low : clip == "HIGH" ? &high : &loud, nullptr};
          },
          nullptr);
      ASSERT_TRUE(audio.open());
      audio.Settle();
      // Made first, so that both start in the same buffer.
      for (const auto& [clip, volume] : c.voices) audio.Prefetch({clip});
      audio.Settle();
      audio.PauseAll();
      engine::VoiceId id = 0;
      for (const auto& [clip, volume] : c.voices) audio.StartVoice(++id, engine::AudioClip{clip, 0.1, false}, false, volume);
      audio.ResumeAll();
      for (int wait = 0; wait < 500 && (audio.VoicePlaying(1) || audio.VoicePlaying(2)); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_FALSE(audio.VoicePlaying(1));
      EXPECT_FALSE(audio.VoicePlaying(2));
    }
    heard = ReadSamples(file);
    std::int64_t sum = 0;
    int peak = 0;
    for (const std::int16_t s : heard) {
      sum += s;
      peak = std::max(peak, static_cast<int>(s));
    }
    EXPECT_EQ(sum, c.sum) << c.voices[0].first;
    EXPECT_EQ(peak, c.peak) << c.voices[0].first;
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::filesystem::remove(file);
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
