#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace sdlfront {
namespace {

TEST(SdlAudio, WithoutADeviceRunsSilentlyAndStillMixes) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // what a machine without a sound card looks like to SDL
  const std::vector<std::int16_t> tone(44100 * 3, 1000);
  std::vector<std::string> logs;
  SdlAudio audio(
      [&](const std::string& clip) {
        return clip == "TONE" ? SdlAudio::Pcm{&tone, 44100, 1} : SdlAudio::Pcm{};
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
