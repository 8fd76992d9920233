// The player's levels reach the mixer the moment they are chosen and again at the next start, and a
// stored value out of range is read within it.
#include "frontend/player_settings.h"

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/store/settings_store.h"
#include "frontend/shell_world.h"

namespace {

using Bus = engine::Mixer::Bus;

TEST(PlayerSettings, LevelsAndMutesReachTheMixerAtOnceAndAtTheNextStart) {
  shelltest::ShellWorld world(shelltest::ShellWorld::RealContent{});
  engine::Engine& e = world.engine();
  pomrit::ApplyPlayerSettings(e);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Music), 1.0f) << "never set: full";
  pomrit::SetVolumeStep(e, pomrit::Channel::Music, 4);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Music), 0.4f);
  pomrit::SetMuted(e, pomrit::Channel::Effects, true);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Effects), 0.0f);
  pomrit::SetMuted(e, pomrit::Channel::Effects, false);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Effects), 1.0f);

  // A fresh mixer on the same store, as at the next start; a hand-edited level beyond the top is full.
  e.settings().SetInt(pomrit::kSeVolumeKey, 99);
  e.audio().SetBusVolume(Bus::Music, 1);
  pomrit::ApplyPlayerSettings(e);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Music), 0.4f);
  EXPECT_FLOAT_EQ(e.audio().busVolume(Bus::Effects), 1.0f);
  EXPECT_EQ(pomrit::VolumeStep(e, pomrit::Channel::Effects), pomrit::kVolumeSteps);
}

}  // namespace
