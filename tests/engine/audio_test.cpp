// Audio sources on the simulated mixer: is-playing covering one-shots, exact on the game clock, and the
// sound and music trace lines.

#include <gmock/gmock.h>

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    content.Scene("S", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "AudioSource", "clip": "OKSE"}]},
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "BGM", "loop": true}]}]})");
    Start("S");
    ASSERT_TRUE(booted) << bootError;
    effects = eng->Find("GameManager")->GetComponent<engine::AudioSource>();
    music = eng->Find("Music")->GetComponent<engine::AudioSource>();
  }
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(AudioTest, IsPlayingCoversOneShotsExactlyOnTheGameClock) {
  Frames(1);
  effects->PlayOneShot(eng->Clip("GETSE"));  // 0.3 s = 18 frames
  EXPECT_TRUE(effects->IsPlaying());
  Frames(17);
  EXPECT_TRUE(effects->IsPlaying());
  Frames(1);
  EXPECT_FALSE(effects->IsPlaying());
  // A one-shot over Play keeps the source playing after the main clip ends.
  effects->Play();  // 0.5 s = 30 frames
  Frames(20);
  effects->PlayOneShot(eng->Clip("GETSE"));  // ends 18 frames later, at frame 38 from Play
  Frames(10);
  EXPECT_TRUE(effects->IsPlaying());
  Frames(8);
  EXPECT_FALSE(effects->IsPlaying());
  // Stop silences one-shots too.
  effects->PlayOneShot(eng->Clip("GETSE"));
  effects->Stop();
  EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(AudioTest, EveryClipStartIsTracedAndMusicHasItsOwnLines) {
  effects->PlayOneShot(eng->Clip("GETSE"));
  effects->Play();
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  Frames(600);  // looping music never ends by itself
  EXPECT_TRUE(music->IsPlaying());
  music->PlayOneShot(eng->Clip("OKSE"));
  music->Stop();
  music->Stop();  // nothing plays: no second line
  EXPECT_FALSE(music->IsPlaying());
  std::vector<std::string> audio;
  for (const auto& line : trace.lines) {
    if (line.rfind("sound", 0) == 0 || line.rfind("music", 0) == 0) audio.push_back(line);
  }
  EXPECT_THAT(audio, ElementsAre("sound GameManager GETSE 0.300", "sound GameManager OKSE 0.500",
                                 "music Music BGM", "sound Music OKSE 0.500", "music-stop Music"));
}

TEST_F(AudioTest, TheOutputIsToldOfStartsAndStops) {
  struct Output : engine::AudioOutput {
    std::vector<std::string> calls;
    void StartVoice(engine::VoiceId, const engine::AudioClip& c, bool loop, float) override {
      calls.push_back("start " + c.name + (loop ? " loop" : ""));
    }
    void StopVoice(engine::VoiceId) override { calls.push_back("stop"); }
    void SetVoiceVolume(engine::VoiceId, float) override {}
  } output;
  eng->audio().SetOutput(&output);
  music->Play();
  music->Play();  // restarts: the old voice stops
  music->Stop();
  eng->audio().SetOutput(nullptr);
  EXPECT_THAT(output.calls, ElementsAre("start BGM loop", "stop", "start BGM loop", "stop"));
}

TEST_F(AudioTest, TheMusicAndEffectLevelsReachTheOutputAtOnceAndForNewVoices) {
  struct Output : engine::AudioOutput {
    std::map<engine::VoiceId, float> heard;
    void StartVoice(engine::VoiceId v, const engine::AudioClip&, bool, float volume) override { heard[v] = volume; }
    void StopVoice(engine::VoiceId v) override { heard.erase(v); }
    void SetVoiceVolume(engine::VoiceId v, float volume) override { heard[v] = volume; }
  } output;
  eng->audio().SetOutput(&output);
  music->volume = 0.5f;
  music->Play();
  effects->Play();
  const engine::VoiceId song = 1, click = 2;
  eng->audio().SetBusVolume(engine::Mixer::Bus::Music, 0.4f);  // the playing song turns down, the click stays
  EXPECT_FLOAT_EQ(output.heard[song], 0.2f);
  EXPECT_FLOAT_EQ(output.heard[click], 1.0f);
  eng->audio().SetBusVolume(engine::Mixer::Bus::Effects, 0);  // muted: a new effect starts silent
  EXPECT_FLOAT_EQ(output.heard[click], 0.0f);
  effects->PlayOneShot(eng->Clip("GETSE"));
  EXPECT_FLOAT_EQ(output.heard.rbegin()->second, 0.0f);
  eng->audio().SetBusVolume(engine::Mixer::Bus::Music, 7);  // beyond full is full
  EXPECT_FLOAT_EQ(output.heard[song], 0.5f);
  eng->audio().SetOutput(nullptr);
}

// Removes its own object when it loads, like a second copy of a persistent manager.
class SelfRemover : public engine::Component {
 public:
  void Awake() override { engine().Destroy(gameObject()); }
};

TEST_F(EngineTest, PlayOnAwakeStartsWithTheSceneAndNeverForACopyRemovedAtLoad) {
  content.Scene("S", R"({"objects": [
    {"name": "Copy", "components": [{"type": "SelfRemover"}, {"type": "AudioSource", "clip": "BGM", "loop": true, "playOnAwake": true}]},
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "BGM", "loop": true, "playOnAwake": true}]}]})");
  Start("S", [](engine::ComponentRegistry& r) { r.Add<SelfRemover>("SelfRemover"); });
  ASSERT_TRUE(booted) << bootError;
  EXPECT_TRUE(trace.OfKind("music").empty());
  Frames(1);
  EXPECT_THAT(trace.OfKind("music"), ElementsAre("music Music BGM"));
  EXPECT_TRUE(trace.OfKind("music-stop").empty());
}

TEST_F(AudioTest, DestroyingASourceStopsIt) {
  music->Play();
  eng->Destroy(music->gameObject());
  Frames(1);
  EXPECT_TRUE(eng->audio().Playing().empty());
  EXPECT_EQ(trace.OfKind("music-stop").size(), 1u);
}

// What a window makes ahead for a scene: every clip its objects and templates name, once each, in the order
// the scene names them; nothing for a scene that cannot be read.
TEST_F(EngineTest, AScenesClipsAreTheOnesItsObjectsAndTemplatesName) {
  content.Scene("S", R"({"objects": [
      {"name": "A", "components": [{"type": "AudioSource", "clip": "OKSE"}],
       "children": [{"name": "B", "components": [{"type": "AudioSource", "clip": "BGM", "loop": true}]}]},
      {"name": "C", "components": [{"type": "AudioSource", "clip": "OKSE"}]}],
    "templates": [{"name": "Spark", "components": [{"type": "AudioSource", "clip": "GETSE"}]}]})");
  Start("S");
  ASSERT_TRUE(booted) << bootError;
  EXPECT_THAT(eng->ClipsNamedBy("S"), ElementsAre("OKSE", "BGM", "GETSE"));
  EXPECT_TRUE(eng->ClipsNamedBy("NoSuchScene").empty());
}

}  // namespace
}  // namespace enginetest
