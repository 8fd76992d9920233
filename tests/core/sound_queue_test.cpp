// The stage's effects queue on the fixed step: each starts once the controller's source is silent.

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "stage_fixture.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

class SoundQueueTest : public StageTest {
 public:
  void SetUp() override {
    // A second source playing music must never hold the effects back.
    Boot(GameManagerObject() + R"(, {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "BGM", "loop": true, "playOnAwake": true}]})");
    Frames(1);
    events.clear();
  }
  double Duration(const std::string& clip) const { return eng->Clip(clip).duration; }
};

TEST_F(SoundQueueTest, ASingleRequestPlaysAtTheNextFixedStep) {
  const double asked = eng->time().time();
  EXPECT_EQ(Gm().GetSound("GETSE"), "GETSE");
  Frames(3);
  ASSERT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300"));
  EXPECT_GT(TimeOf("sound GameManager GETSE"), asked);
  EXPECT_LE(TimeOf("sound GameManager GETSE"), asked + 0.02 + 1.0 / 60 + 1e-9);
}

TEST_F(SoundQueueTest, RequestsMadeTogetherPlayOneAfterAnotherInOrder) {
  Gm().GetSound("OKSE");
  Gm().GetSound("CLEARSE");
  Gm().GetSound("GETSE");
  Seconds(3);
  ASSERT_THAT(Lines("sound"),
              ElementsAre("GameManager OKSE 0.340", "GameManager CLEARSE 0.350", "GameManager GETSE 0.300"));
  const double ok = TimeOf("sound GameManager OKSE");
  const double clear = TimeOf("sound GameManager CLEARSE");
  const double get = TimeOf("sound GameManager GETSE");
  // Each starts after the one before has ended (frame times, as the transcript shows them), within a
  // fixed step and the frame that runs it.
  EXPECT_GE(clear, ok + Duration("OKSE") - 1e-9);
  EXPECT_LE(clear, ok + Duration("OKSE") + 0.02 + 1.0 / 60 + 1e-9);
  EXPECT_GE(get, clear + Duration("CLEARSE") - 1e-9);
  EXPECT_LE(get, clear + Duration("CLEARSE") + 0.02 + 1.0 / 60 + 1e-9);
}

TEST_F(SoundQueueTest, AnUnknownKeyPlaysNothingHoldsNothingUpAndSaysSo) {
  Gm().GetSound("NOSUCHSE");
  Gm().GetSound("GETSE");
  Frames(5);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager GETSE 0.300"));
  EXPECT_THAT(Lines("log"), ElementsAre("unknown sound key: NOSUCHSE"));
}

// C++ names a sound by its row: each row's name plays that row's key, and every name has a row.
TEST_F(SoundQueueTest, EveryTypedSoundPlaysItsOwnKey) {
  std::vector<int> named;
  for (const pomrit::SoundKey& row : pomrit::SoundKeys()) {
    EXPECT_EQ(Gm().Sound(row.id), row.key);
    named.push_back(static_cast<int>(row.id));
  }
  std::vector<int> all;
  for (int i = 0; i <= static_cast<int>(pomrit::Sfx::Stage11); ++i) all.push_back(i);
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, all);
  Frames(1);
  EXPECT_THAT(Lines("log"), ElementsAre());
}

TEST_F(SoundQueueTest, SoundsStillWaitingWhenTheStageIsLeftNeverPlay) {
  Gm().GetSound("OKSE");
  Gm().GetSound("CLEARSE");
  Frames(3);
  eng->Destroy(*eng->Find("GameManager"));
  Seconds(2);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager OKSE 0.340"));
}

}  // namespace
}  // namespace stagetest
