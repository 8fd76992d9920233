// Tovali on the headless clock: the banana handed over on the first frame, the two dumbbells and the
// four kicks, the banana's game over at any moment, and leaving mid-kick.

#include "stages/stage18.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class Stage18Test : public StageTest {
 public:
  void SetUp() override {
    extraClips = {{"KickSE", 0.25}, {"SmokeSE", 0.5}};
    Boot(GameManagerObject("",
                           R"({"type": "AdmobIn"}, {"type": "Stage18", "Azi": "Layer/Azi", "Imo": "Layer/Imo",
           "Banana": "Layer/Banana", "Danbelu": "Layer/Danbelu", "Danbelu2": "Layer/Danbelu2",
           "Tovali1": "Layer/Tovali1", "Tovali2": "Layer/Tovali2", "Tovali3": "Layer/Tovali3",
           "SmokeTemplate": "Smoke", "GameLayer": "Layer", "SmokeSE": "SmokeSE", "KickSE": "KickSE"})") +
             R"(,
      {"name": "Over", "components": [{"type": "Panel"}]},
      {"name": "Items"},
      {"name": "Layer", "children": [
        {"name": "Back0"}, {"name": "Back1"}, {"name": "Back2"},
        {"name": "Azi", "position": [0, 820]},
        {"name": "Imo", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
        {"name": "Banana", "tag": "ItemBanana", "components": [{"type": "ItemGet", "ItemChoice": "BananaIcon",
          "canvasItem": "Items"}]},
        {"name": "Danbelu"}, {"name": "Danbelu2"}, {"name": "Tovali1", "active": false},
        {"name": "Tovali2"}, {"name": "Tovali3"}]})",
         R"({"name": "BananaIcon", "tag": "ItemBanana"}, {"name": "Smoke"})");
    Frames(1);
  }

  pomrit::Stage18& Script() const { return *Obj("GameManager").GetComponent<pomrit::Stage18>(); }
  void Hit(const char* op) { Call("GameManager", "Stage18", op); }
  bool Active(const std::string& name) const { return Obj("Layer/" + name).activeSelf(); }
  float AziY() const { return Obj("Layer/Azi").localPosition().y; }
  std::vector<double> TimesOf(const std::string& prefix) const {
    std::vector<double> times;
    for (const auto& e : events) {
      if (e.line.rfind(prefix, 0) == 0) times.push_back(e.time);
    }
    return times;
  }
};

TEST_F(Stage18Test, StartsWeakWithTheBananaAlreadyInTheBar) {
  EXPECT_TRUE(Active("Tovali1"));
  EXPECT_FALSE(Active("Tovali2"));
  EXPECT_FALSE(Active("Tovali3"));
  EXPECT_TRUE(Active("Danbelu"));
  EXPECT_FALSE(Active("Danbelu2"));
  EXPECT_EQ(Obj("Layer/Imo").localScale().x, 0);
  // Handed over as if tapped, on the first frame and never again.
  Frames(5);
  EXPECT_EQ(Gm().GetITEMS(0), "ItemBanana");
  EXPECT_EQ(Gm().GetITEMS(1), "");
  EXPECT_FALSE(Active("Banana"));
  EXPECT_EQ(Obj("Items").children().size(), 1u);
  EXPECT_THAT(Lines("sound"), ::testing::ElementsAre("GameManager GETSE 0.300"));
}

TEST_F(Stage18Test, TwoDumbbellsInARowKickTheFishDownInFourSteps) {
  Seconds(0.5);
  events.clear();
  Hit("HitTovali");
  EXPECT_EQ(Script().TovaliFlag, 2);
  EXPECT_TRUE(Active("Tovali2"));
  EXPECT_FALSE(Active("Tovali1"));
  EXPECT_TRUE(Active("Danbelu2"));
  // The second right away: the kicks start at once, nothing waits for the first reaction.
  Hit("HitTovali");
  EXPECT_EQ(Script().TovaliFlag, 3);
  EXPECT_TRUE(Active("Tovali3"));
  EXPECT_FALSE(Active("Tovali2"));
  const double start = eng->time().unscaledTime();
  Frames(1);  // the moves start with the next frame
  std::vector<float> heights;
  for (int i = 0; i < 4; ++i) {
    Seconds(0.5);
    heights.push_back(AziY());
  }
  EXPECT_THAT(heights, ::testing::ElementsAre(570, 320, 70, -200));
  const auto kicks = TimesOf("sound GameManager KickSE");
  ASSERT_EQ(kicks.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(kicks[i], start + 0.5 * i, 0.02) << "kick " << i;
  EXPECT_EQ(TimesOf("sound GameManager GETSE").size(), 1u);

  // A third dumbbell is used up and changes nothing.
  Hit("HitTovali");
  Seconds(1);
  EXPECT_EQ(Script().TovaliFlag, 3);
  EXPECT_TRUE(Active("Tovali3"));
  EXPECT_EQ(TimesOf("sound GameManager KickSE").size(), 4u);
  EXPECT_EQ(AziY(), -200);
}

TEST_F(Stage18Test, TheBananaDuringTheKicksBringsThePotatoAndTheGameOver) {
  Hit("HitTovali");
  Hit("HitTovali");
  Seconds(0.7);
  events.clear();
  Hit("HitBanana");
  const double drop = eng->time().unscaledTime();
  engine::GameObject* smoke = Obj("Layer").children()[2];
  EXPECT_EQ(smoke->name(), "Smoke");
  EXPECT_EQ(smoke->localPosition(), (engine::Vec3{0, -150, 0}));
  Seconds(0.35);
  EXPECT_EQ(Obj("Layer/Imo").localScale(), (engine::Vec3{0.45f, 0.45f, 1}));
  EXPECT_EQ(Obj("Layer").children()[2]->name(), "Smoke");
  Seconds(0.2);
  EXPECT_NE(Obj("Layer").children()[2]->name(), "Smoke");  // gone half a second after it came
  // The game over 0.6 s after the drop, its panel 0.6 s after that. (Its sounds wait in the queue
  // while the kicks still sound on the same source.)
  Seconds(0.6);
  EXPECT_FALSE(Obj("Over").activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(Obj("Over").activeSelf());
  EXPECT_NEAR(TimeOf("pref INTER 2"), drop + 1.2, 0.02);
  EXPECT_NEAR(TimeOf("sound GameManager SmokeSE"), drop, 0.02);
  Seconds(0.2);
  EXPECT_EQ(TimesOf("sound GameManager KickSE").size(), 2u);  // the kicks went on meanwhile
  EXPECT_EQ(AziY(), -200);
}

TEST_F(Stage18Test, ABananaAfterTheClearChangesNothing) {
  Hit("HitTovali");
  Hit("HitTovali");
  Seconds(2.1);
  CallGm("GameClear");
  Seconds(0.5);
  Hit("HitBanana");
  Seconds(2);
  EXPECT_EQ(Obj("Layer/Imo").localScale().x, 0);
  EXPECT_FALSE(Obj("Over").activeSelf());
  EXPECT_LT(TimeOf("sound GameManager MISSSE"), 0);
}

TEST_F(Stage18Test, LeavingAtAnyMomentOfTheKicksOrTheBananaTouchesNothing) {
  // Between the kicks, in the smoke, and just before the game over.
  for (double moment : {0.2, 0.7, 1.2, 1.7, 0.1, 0.4, 0.55}) {
    Hit("HitTovali");
    Hit("HitTovali");
    if (moment < 0.6) Hit("HitBanana");
    Seconds(moment);
    events.clear();
    eng->LoadScene("S");
    Frames(2);  // loaded at the end of the first, started in the second
    Seconds(2.5);
    EXPECT_THAT(Lines("sound"), ::testing::ElementsAre("GameManager GETSE 0.300")) << moment;  // the banana
    EXPECT_EQ(AziY(), 820) << moment;
    EXPECT_FALSE(Obj("Over").activeSelf()) << moment;
  }
}

}  // namespace
}  // namespace stagetest
