#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

  // One-shots play over each other and never take the music's channel.
  audio.PlayMusic("TONE", 0.5f, true);
  const int first = audio.PlayOneShot("TONE", 1.0f);
  const int second = audio.PlayOneShot("TONE", 1.0f);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_TRUE(audio.ChannelPlaying(first));

  audio.StopChannel(first);
  EXPECT_FALSE(audio.ChannelPlaying(first));
  EXPECT_TRUE(audio.MusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());

  EXPECT_EQ(audio.PlayOneShot("NO-SUCH-CLIP", 1.0f), -1);
  EXPECT_EQ(logs.size(), 1u);
}

}  // namespace
}  // namespace sdlfront
