// The number lock on the headless clock: the marks 0.3 s apart, the outcome at 1.0 s and the clear or
// game over at 1.5 s, boxes filled in any order, a digit replaced mid-judgement, and leaving.

#include "stages/stage19.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

std::string LockScene() {
  std::string fields = R"("Azi": "Layer/Azi", "Imo": "Imo", "SmokeTemplate": "Smoke", "GameLayer": "Layer",
    "SmokeSE": "SmokeSE")";
  std::string boxes;
  for (int k = 1; k <= 3; ++k) {
    const std::string box = "Box" + std::to_string(k);
    fields += ", \"" + box + "huta\": \"Layer/" + box + "/Lid\"";
    fields += ", \"Maru" + std::to_string(k) + "\": \"Layer/" + box + "/Maru\"";
    fields += ", \"Batu" + std::to_string(k) + "\": \"Layer/" + box + "/Batu\"";
    boxes += ", {\"name\": \"" + box +
             "\", \"children\": [{\"name\": \"Lid\", \"active\": false}, {\"name\": \"Maru\"}, "
             "{\"name\": \"Batu\"}";
    for (int d = 0; d < 10; ++d) {
      const std::string digit = "D" + std::to_string(d);
      fields += ", \"" + box + "Number" + std::to_string(d) + "\": \"Layer/" + box + "/" + digit + "\"";
      boxes += ", {\"name\": \"" + digit + "\"}";
    }
    boxes += "]}";
  }
  return StageTest::GameManagerObject(R"("stageNo": 19, "CanvasClear": "Clear")",
                                      R"({"type": "AdmobIn"}, {"type": "Stage19", )" + fields + "}") +
         R"(, {"name": "Clear", "components": [{"type": "Panel"}]},
      {"name": "Over", "components": [{"type": "Panel"}]},
      {"name": "Imo", "components": [{"type": "GameOverManager", "OverCanvas": "Over"}]},
      {"name": "Layer", "children": [{"name": "Back0"}, {"name": "Back1"}, {"name": "Azi"})" +
         boxes + "]}";
}

class Stage19Test : public StageTest {
 public:
  void SetUp() override {
    extraClips = {{"SmokeSE", 0.5}};
    Boot(LockScene(), R"({"name": "Smoke"})");
    Frames(1);
    events.clear();
  }
  pomrit::Stage19& Lock() const { return *Obj("GameManager").GetComponent<pomrit::Stage19>(); }
  // A digit dropped on box k, as the drop rules hand it over.
  void Drop(int box, int digit) { Call("GameManager", "Stage19", "HitNumber" + std::to_string(box), digit); }
  bool Shown(const std::string& path) const { return Obj("Layer/" + path).activeSelf(); }
  // What the marks of the three boxes show: 'o' a circle, 'x' a cross, '-' nothing.
  std::string Marks() const {
    std::string marks;
    for (int k = 1; k <= 3; ++k) {
      const std::string box = "Box" + std::to_string(k) + "/";
      marks += Shown(box + "Maru") ? 'o' : Shown(box + "Batu") ? 'x' : '-';
    }
    return marks;
  }
};

TEST_F(Stage19Test, StartsWithEveryLidOnAndNothingShown) {
  EXPECT_EQ(Marks(), "---");
  for (int k = 1; k <= 3; ++k) {
    const std::string box = "Box" + std::to_string(k) + "/";
    EXPECT_TRUE(Shown(box + "Lid"));
    for (int d = 0; d < 10; ++d) EXPECT_FALSE(Shown(box + "D" + std::to_string(d)));
  }
  EXPECT_EQ(Obj("Layer/Azi").localScale().x, 0);
  EXPECT_FALSE(Lock().SEIKAI_NUMBER1 || Lock().SEIKAI_NUMBER2 || Lock().SEIKAI_NUMBER3);
}

struct Combination {
  int digits[3];
  const char* marks;
  bool clears;
};

class Stage19JudgementTest : public Stage19Test, public ::testing::WithParamInterface<Combination> {};

TEST_P(Stage19JudgementTest, MarksEachBoxInTurnThenEndsAtOneAndAHalfSeconds) {
  const Combination& c = GetParam();
  // Filled last to first: the judgement waits for the last empty box and still marks from box 1.
  Drop(3, c.digits[2]);
  Drop(1, c.digits[0]);
  EXPECT_EQ(Marks(), "---");
  EXPECT_FALSE(Shown("Box1/Lid"));
  EXPECT_TRUE(Shown("Box2/Lid"));
  Drop(2, c.digits[1]);
  std::string seen = Marks();  // the first mark at once
  Frames(1);                   // the later steps count from the next frame
  const double start = eng->time().unscaledTime();
  for (int step = 1; step <= 2; ++step) {
    Seconds(0.3);
    seen += " " + Marks();
  }
  const std::string all = c.marks;
  EXPECT_EQ(seen, all.substr(0, 1) + "-- " + all.substr(0, 2) + "- " + all);
  Seconds(0.42);  // 1.02 s: the outcome
  EXPECT_EQ(Obj("Layer").children()[2]->name() == "Smoke", c.clears);
  Seconds(0.5);
  EXPECT_EQ(Obj("Layer/Azi").localScale().x, c.clears ? 1 : 0);
  Seconds(1.5);
  const auto gets = Lines("sound");
  EXPECT_EQ(std::count(gets.begin(), gets.end(), "GameManager GETSE 0.300"), 3);
  if (c.clears) {
    EXPECT_NEAR(TimeOf("pref CLEAR 19"), start + 1.5, 0.02);
    EXPECT_TRUE(Obj("Clear").activeSelf());
    EXPECT_LT(TimeOf("sound GameManager MISSSE"), 0);
  } else {
    EXPECT_NEAR(TimeOf("sound GameManager MISSSE"), start + 1.5, 0.03);  // the next sound step
    EXPECT_TRUE(Obj("Over").activeSelf());
    EXPECT_LT(TimeOf("pref CLEAR"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Combinations, Stage19JudgementTest,
                         ::testing::Values(Combination{{1, 1, 9}, "ooo", true},
                                           Combination{{9, 1, 1}, "xox", false},
                                           Combination{{1, 1, 0}, "oox", false},
                                           Combination{{0, 0, 9}, "xxo", false}));

TEST_F(Stage19Test, AReplacedDigitShowsOverTheOldOneAndTheStageEndsOnlyOnce) {
  Drop(1, 9);
  Drop(2, 1);
  Drop(3, 1);  // 9-1-1: a first judgement starts
  Seconds(0.4);
  Drop(1, 1);  // box 1 is judged already (a cross); a second judgement starts
  Drop(3, 9);
  EXPECT_TRUE(Shown("Box1/D9"));
  EXPECT_TRUE(Shown("Box1/D1"));
  EXPECT_EQ(*Lock().SEIKAI_NUMBER1, "1");
  Seconds(3);
  // The first outcome reads the boxes when it comes (1-1-9 by then) and clears; the second one,
  // which would read the same, does not end the stage a second time.
  EXPECT_TRUE(Obj("Layer/Box1/Batu").activeSelf());
  EXPECT_TRUE(Obj("Layer/Box1/Maru").activeSelf());
  EXPECT_THAT(Lines("pref"), ::testing::ElementsAre("CLEAR 19", "INTER 1"));
  EXPECT_LT(TimeOf("sound GameManager MISSSE"), 0);
}

TEST_F(Stage19Test, AWrongOutcomeIsNotUndoneByALateRightCombination) {
  Drop(1, 9);
  Drop(2, 1);
  Drop(3, 1);
  Seconds(1.2);  // decided: the game over comes at 1.5 s
  Drop(1, 1);
  Drop(3, 9);
  Seconds(3);
  EXPECT_TRUE(Obj("Over").activeSelf());
  EXPECT_FALSE(Obj("Clear").activeSelf());
  EXPECT_LT(TimeOf("pref CLEAR"), 0);
}

TEST_F(Stage19Test, ADigitOutOfRangeOpensTheLidButHoldsNothing) {
  Drop(1, 12);
  EXPECT_THAT(Lines("log"), ::testing::ElementsAre("該当なし"));
  EXPECT_FALSE(Shown("Box1/Lid"));
  EXPECT_FALSE(Lock().SEIKAI_NUMBER1.has_value());
}

TEST_F(Stage19Test, LeavingAtAnyMomentOfTheJudgementTouchesNothing) {
  // Before each mark, in the smoke, and just before the clear.
  for (double moment : {0.2, 0.5, 0.8, 1.1, 1.45}) {
    Drop(1, 1);
    Drop(2, 1);
    Drop(3, 9);
    Seconds(moment);
    eng->LoadScene("S");
    Frames(2);  // loaded at the end of the first, started in the second
    EXPECT_EQ(Marks(), "---") << moment;
  }
  Seconds(2);
  EXPECT_THAT(Lines("pref"), ::testing::ElementsAre());
  EXPECT_FALSE(Obj("Clear").activeSelf());
}

}  // namespace
}  // namespace stagetest
