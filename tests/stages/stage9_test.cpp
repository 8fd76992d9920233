// The tree of stage nine on the headless clock: short and long presses through the pointer relay, the
// press timer, the spent tree, the seeded rain and the one potato presenter.

#include "stages/stage9.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_over_manager.h"
#include "core/stage_fixture.h"
#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/ui/image.h"

namespace stagetest {
namespace {

using ::testing::ElementsAre;

class StageNineTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject("", R"({"type": "AdmobIn"})") + R"(,
      {"name": "Over", "components": [{"type": "Panel"}]},
      {"name": "ImageImo", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
      {"name": "Tree", "size": [200, 200], "components": [{"type": "Image"}, {"type": "PointerRelay"}],
       "children": [{"name": "Leaves", "components": [{"type": "Image"}],
                     "children": [{"name": "Ring", "active": false}]}]},
      {"name": "Note", "active": false},
      {"name": "Fall", "components": [{"type": "Panel"}]},
      {"name": "Azi", "position": [0, 500]},
      {"name": "Stage", "components": [{"type": "Stage9", "ImageTree": "Tree", "ImageImo": "Imo",
        "ImageKwagata": "Kwagata", "ImageAzi": "Azi", "canvas": "Fall", "_EventTrigger": "Tree",
        "HoldRing": "Tree/Leaves/Ring", "Leaves": "Tree/Leaves", "SpentNote": "Note"}]})",
         R"({"name": "Imo", "components": [{"type": "Stage9Imo"}]}, {"name": "Kwagata"})");
    Frames(1);
    events.clear();
  }

  // Holds the pointer on the tree for `seconds` of frames, then lets go (one frame).
  void Press(double seconds) {
    eng->input().PointerDown({0, 0});
    Seconds(seconds);
    eng->input().PointerUp({0, 0});
    Frames(1);
  }
  std::vector<engine::GameObject*> Copies(const std::string& name) const {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* child : Obj("Fall").children()) {
      if (child->name() == name && !child->destroyed()) out.push_back(child);
    }
    return out;
  }
  pomrit::Stage9& Stage() const { return *Obj("Stage").GetComponent<pomrit::Stage9>(); }
  bool Withered() const { return !(Obj("Leaves").GetComponent<engine::Image>()->color == engine::Color{1, 1, 1, 1}); }
};

TEST_F(StageNineTest, TheRingFillsWhileThePressIsHeldAndGoesWhenItEndsEitherWay) {
  engine::GameObject& ring = Obj("Ring");
  Press(1);  // let go halfway: the ring was half grown and goes with the release
  EXPECT_FALSE(ring.activeSelf());
  eng->input().PointerDown({0, 0});
  Seconds(1);
  EXPECT_TRUE(ring.activeSelf());
  EXPECT_GT(ring.localScale().x, 0.5f);
  EXPECT_LT(ring.localScale().x, 0.7f);
  Seconds(1.1);  // the press has turned long: the big shake takes over from the ring
  EXPECT_FALSE(ring.activeSelf());
  EXPECT_GT(TimeOf("log Long Press Done"), 0);
  eng->input().PointerUp({0, 0});
  Frames(1);
  // The rain brought the fish: the tree withers but sends nobody to the retry.
  EXPECT_TRUE(Withered());
  EXPECT_FALSE(Obj("Note").activeSelf());
  eng->input().PointerDown({0, 0});  // a spent tree promises nothing
  Frames(2);
  EXPECT_FALSE(ring.activeSelf());
}

TEST_F(StageNineTest, AShortPressDropsOnePotatoThatLandsInASecond) {
  Press(1);
  ASSERT_EQ(Copies("Imo").size(), 1u);
  engine::GameObject& potato = *Copies("Imo")[0];
  Seconds(1);
  EXPECT_GE(potato.localPosition().y, -295);
  EXPECT_LE(potato.localPosition().y, -180);
  Seconds(2);  // the timer has woken after the release, and done nothing
  EXPECT_THAT(Lines("log"), ElementsAre("Press Start", "Short Press Done", "Press End"));
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager DAGEKISE 0.400"));
  EXPECT_EQ(Stage().Imocount, 1);
  EXPECT_FALSE(Stage().clear);
}

TEST_F(StageNineTest, ALongPressBringsTheRainAndTheFishOnce) {
  const double down = eng->time().time();
  Press(3);
  EXPECT_THAT(Lines("log"), ElementsAre("Press Start", "Long Press Done", "Press End"));
  EXPECT_NEAR(TimeOf("log Long Press Done") - down, 2 + 1.0 / 60, 1e-6);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager BOMBSE 0.430"));
  EXPECT_EQ(Copies("Imo").size(), 72u);
  EXPECT_EQ(Copies("Kwagata").size(), 3u);
  EXPECT_TRUE(Stage().clear);
  Seconds(2);  // three seconds after the long press
  EXPECT_NEAR(Obj("Azi").localPosition().y, 0, 1e-3);
  // Fallen far below the screen, the copies go: the potatoes after 5 s, the beetles after 7 s.
  Seconds(2.1);
  EXPECT_EQ(Copies("Imo").size(), 0u);
  EXPECT_EQ(Copies("Kwagata").size(), 3u);
  Seconds(2);
  EXPECT_EQ(Copies("Kwagata").size(), 0u);

  // Spent: a second long press and a short press log, and drop, shake and sound nothing.
  events.clear();
  Press(2.5);
  Press(0.5);
  EXPECT_THAT(Lines("log"), ElementsAre("Press Start", "Long Press Done", "Press End", "Press Start",
                                        "Short Press Done", "Press End"));
  EXPECT_THAT(Lines("sound"), ElementsAre());
  EXPECT_TRUE(Copies("Imo").empty());
}

TEST_F(StageNineTest, TheNineteenthShortPressSpendsTheTree) {
  for (int i = 0; i < 18; ++i) Press(0.2);
  EXPECT_FALSE(Withered());
  EXPECT_FALSE(Obj("Note").activeSelf());
  Press(0.2);
  EXPECT_EQ(Copies("Imo").size(), 19u);
  EXPECT_TRUE(Stage().clear);
  // The bare tree says so, and that only a retry fills it again.
  EXPECT_TRUE(Withered());
  EXPECT_TRUE(Obj("Note").activeSelf());
  Press(0.2);  // the twentieth drops nothing
  Press(2.2);  // and a long press brings neither rain nor fish
  Seconds(3.5);
  EXPECT_EQ(Copies("Imo").size(), 19u);
  EXPECT_EQ(Obj("Azi").localPosition().y, 500);
  EXPECT_EQ(Stage().Imocount, 19);
  EXPECT_EQ(TimeOf("sound GameManager BOMBSE"), -1);
}

TEST_F(StageNineTest, ANewPressRestartsTheTimer) {
  Press(1.5);
  const double second = eng->time().time();
  eng->input().PointerDown({0, 0});
  Seconds(2.5);
  // Not at 2 s from the first press (still being held then), but 2 s after the second one.
  EXPECT_NEAR(TimeOf("log Long Press Done") - second, 2 + 1.0 / 60, 1e-6);
}

TEST_F(StageNineTest, TheDrawsFollowTheSeedInOrder) {
  // What a source seeded like the game's gives, in the order drawn: the short press's x, landing and
  // turn; then for each rain potato x, y and turn, and at 0, 24 and 48 a beetle's right after its
  // potato's.
  engine::Random expected(eng->config().seed);
  struct Drop {
    std::string name;
    float x, y, angle;
  };
  const auto draw = [&](const std::string& name, float low, float high) {
    const float x = expected.Range(-300, 300);
    const float y = expected.Range(low, high);
    return Drop{name, x, y, expected.Range(0, 360)};
  };
  std::vector<Drop> want{draw("Imo", -295, -180)};
  for (int i = 0; i < 72; ++i) {
    want.push_back(draw("Imo", 800, 2500));
    if (i % 24 == 0) want.push_back(draw("Kwagata", 800, 2500));
  }

  Press(0.1);
  Seconds(1);  // the short press's potato has landed
  eng->input().PointerDown({0, 0});
  while (TimeOf("log Long Press Done") < 0) Frames(1);  // the rain is made, not yet moved

  const auto& made = Obj("Fall").children();
  ASSERT_EQ(made.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i]->name(), want[i].name);
    EXPECT_FLOAT_EQ(made[i]->localPosition().x, want[i].x);
    EXPECT_FLOAT_EQ(made[i]->localPosition().y, want[i].y);
  }
  // Each turn is drawn between its x and the next copy's, so the positions above pin it in order too.
  EXPECT_NEAR(std::fmod(made[0]->localEulerAngles().z + 360, 360), want[0].angle, 1e-3);
}

TEST_F(StageNineTest, EveryPotatoEndsTheStageThroughTheOnePresenter) {
  Press(0.2);
  Press(0.2);
  Seconds(0.5);
  for (engine::GameObject* potato : Copies("Imo")) potato->GetComponent<pomrit::Stage9Imo>()->Gameover();
  Seconds(1);
  EXPECT_THAT(Lines("sound"), ElementsAre("GameManager DAGEKISE 0.400", "GameManager DAGEKISE 0.400",
                                          "GameManager MISSSE 0.310", "GameManager GAMEOVERSE 0.320"));
  EXPECT_TRUE(Obj("Over").activeSelf());
  EXPECT_THAT(Lines("pref"), ElementsAre("INTER 2"));
}

}  // namespace
}  // namespace stagetest
