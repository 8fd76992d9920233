// Lulumel's four phrases on the headless clock: the rotation and its lights, the busy time, the squash,
// the slide and the jump back.

#include "stages/stage17.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

// Boots a small scene with a piano, two performer pictures, four tune lights and the two sliding
// objects, then drives it by calling TapLulumel directly and stepping the clock. Results are read
// from object state and from the recorded sound events. Each test starts from a fresh boot, and
// timing matters throughout, because a tap counts only once the previous phrase has run out.
class Stage17Test : public StageTest {
 public:
  void SetUp() override {
    extraClips = {{"Piano1", 2}, {"Piano2", 2}, {"Piano3", 2}, {"Piano4", 2}};
    Boot(GameManagerObject() + R"(,
      {"name": "Piano", "components": [{"type": "AudioSource"}, {"type": "Stage17", "Piano1": "Piano1",
        "Piano2": "Piano2", "Piano3": "Piano3", "Piano4": "Piano4", "Azi": "Azi", "Imo": "Imo",
        "Lulumel1": "Lulumel1", "Lulumel2": "Lulumel2", "Tunes": ["Tune1", "Tune2", "Tune3", "Tune4"]}]},
      {"name": "Lulumel1", "active": false}, {"name": "Lulumel2"},
      {"name": "Tune1"}, {"name": "Tune2"}, {"name": "Tune3"}, {"name": "Tune4"},
      {"name": "Azi", "position": [120, 320]}, {"name": "Imo", "position": [120, 400, 2]})");
    Frames(1);
    // Drops whatever the boot and first frame recorded, so the sound lines compared later begin
    // with the first tap.
    events.clear();
  }
  pomrit::Stage17& Player() const { return *Obj("Piano").GetComponent<pomrit::Stage17>(); }
};

TEST_F(Stage17Test, PhrasesPlayInTurnAndTapsDuringOneAreIgnored) {
  // The scene was booted the other way round, with Lulumel1 off and Lulumel2 and the tunes on, so
  // these checks prove that startup sets the state itself.
  EXPECT_TRUE(Obj("Lulumel1").activeSelf());
  EXPECT_FALSE(Obj("Lulumel2").activeSelf());
  const auto lit = [this] {
    std::string on;
    for (const char* light : {"Tune1", "Tune2", "Tune3", "Tune4"}) on += Obj(light).activeSelf() ? '1' : '0';
    return on;
  };
  EXPECT_EQ(lit(), "0000");
  std::vector<bool> secondPicture;
  std::vector<std::string> during, after;  // the tune lights while each phrase plays, and once it ends
  for (int tap = 0; tap < 8; ++tap) {
    Player().TapLulumel();
    Seconds(1);
    Player().TapLulumel();  // still playing
    secondPicture.push_back(Obj("Lulumel2").activeSelf());
    during.push_back(lit());
    // 1 + 1.25 = 2.25 s after the tap, just past the phrase's 2.2 s, so the next tap is accepted.
    Seconds(1.25);
    after.push_back(lit());
  }
  EXPECT_THAT(during, ElementsAre("1000", "0100", "0010", "0001", "1000", "0100", "0010", "0001"));
  EXPECT_THAT(after, ::testing::Each("0000"));
  std::vector<std::string> clips;
  // Cuts the trailing number off each line, leaving object and clip. Sixteen taps must give eight
  // sounds, one for each accepted tap.
  for (const auto& s : Lines("sound")) clips.push_back(s.substr(0, s.rfind(' ')));
  EXPECT_THAT(clips, ElementsAre("Piano Piano1", "Piano Piano2", "Piano Piano3", "Piano Piano4",
                                 "Piano Piano1", "Piano Piano2", "Piano Piano3", "Piano Piano4"));
  // Only the third phrase of each round shows the second picture, hence indexes 2 and 6.
  EXPECT_THAT(secondPicture, ElementsAre(false, false, true, false, false, false, true, false));
  EXPECT_EQ(Player().PianoCode, 1);
}

TEST_F(Stage17Test, TheSquashTheSlideAndTheJumpBack) {
  engine::GameObject& performer = Obj("Lulumel1");
  engine::GameObject& imo = Obj("Imo");
  engine::GameObject& azi = Obj("Azi");
  Player().TapLulumel();
  Frames(1);  // called between frames, the phrase's clock starts with the next one
  Seconds(0.1);
  EXPECT_NEAR(performer.localScale().y, 0.9f, 1e-4);
  Seconds(0.1);
  EXPECT_NEAR(performer.localScale().y, 1, 1e-4);
  Seconds(1.98);  // the slide moves x only and is not over yet
  EXPECT_LT(imo.localPosition().x, -800);
  EXPECT_GT(imo.localPosition().x, -850);
  EXPECT_EQ(imo.localPosition().y, 400);
  EXPECT_TRUE(Player().Renda);
  Seconds(0.02);
  EXPECT_FALSE(Player().Renda);
  // Imo began at (120, 400, 2), so the jump goes to a fixed spot, not back to where it started.
  EXPECT_EQ(imo.localPosition(), (engine::Vec3{120, 320, 0}));
  EXPECT_EQ(azi.localPosition(), (engine::Vec3{120, 320, 0}));

  Player().TapLulumel();
  Seconds(2.25);
  Player().TapLulumel();  // the fish's turn
  Seconds(1.1);
  EXPECT_LT(azi.localPosition().x, 0);
  EXPECT_EQ(imo.localPosition(), (engine::Vec3{120, 320, 0}));
}

TEST_F(Stage17Test, LeavingMidPhraseTouchesNothing) {
  Player().TapLulumel();
  Seconds(1);
  eng->LoadScene("S");
  Frames(1);
  Obj("Imo").SetLocalPosition({7, 7, 7});
  // Longer than the 1.2 s the abandoned phrase had left, so a surviving slide or jump would have
  // moved the new scene's Imo off 7, 7, 7.
  Seconds(2);
  EXPECT_EQ(Obj("Imo").localPosition(), (engine::Vec3{7, 7, 7}));
  EXPECT_FALSE(Player().Renda);
  EXPECT_EQ(Player().PianoCode, 1);
}

}  // namespace
}  // namespace stagetest
