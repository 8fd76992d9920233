#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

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
        return clip == "TONE" ? SdlAudio::Pcm{&tone, 44100, 1, nullptr} : SdlAudio::Pcm{};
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

// Everything the device is given, from the sound thread.
struct Heard {
  std::mutex mutex;
  std::vector<std::int16_t> samples;
  static void Take(void* heard, Uint8* stream, int bytes) {
    auto& h = *static_cast<Heard*>(heard);
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    std::lock_guard<std::mutex> lock(h.mutex);
    h.samples.insert(h.samples.end(), s, s + bytes / 2);
  }
};

// The music is made as it plays: nothing is made before the first frame is on screen, and then the device
// hears the clip's own samples, round its loop without a gap.
TEST(SdlAudio, TheMusicStreamsTheClipsSamplesRoundItsLoop) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const synth::Recipe song = synth::ParseRecipe(nlohmann::json::parse(R"({"duration": 0.3, "role": "music",
      "loop": true, "layers": [{"wave": "square", "lowpass": 2000, "notes": "C5 E5 G5", "tempo": 600}]})"),
                                                  "SONG", "SONG.json");
  const std::vector<std::int16_t> clip = synth::RenderRecipe(song);
  std::atomic<int> asked{0};
  SdlAudio audio(
      [&](const std::string&) {
        ++asked;
        SdlAudio::Pcm pcm;
        pcm.stream = std::make_unique<synth::ClipStream>(song);
        return pcm;
      },
      nullptr);
  ASSERT_TRUE(audio.open());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (rate != 44100 || channels != 1 || format != AUDIO_S16SYS) GTEST_SKIP() << "the device converts";

  audio.StartVoice(1, engine::AudioClip{"SONG", 0.3, true}, true, 1.0f);
  audio.Update();
  EXPECT_EQ(asked, 0) << "a clip was made before the first frame was shown";
  Heard heard;
  Mix_SetPostMix(Heard::Take, &heard);
  audio.Settle();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(audio.MusicPlaying());
  // The sound thread runs at the device's pace: wait for three times round. A loaded machine (or a
  // sanitizer build) can hold the thread back for seconds, so the wait is long and ends as soon as it
  // has heard enough.
  const auto first = std::find_if(clip.begin(), clip.end(), [](std::int16_t s) { return s != 0; });
  const std::size_t wanted = 3 * clip.size();
  for (int wait = 0; wait < 3000; ++wait) {
    {
      std::lock_guard<std::mutex> lock(heard.mutex);
      if (heard.samples.size() >= wanted + 8192) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio.StopVoice(1);
  Mix_SetPostMix(nullptr, nullptr);
  std::vector<std::int16_t> got = heard.samples;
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
