// Stage fourteen's hoppers and shadows on a small scene: where and when the hops go, and a shadow
// whose owner the scene forgot to say.

#include "stages/stage14.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/stage_fixture.h"
#include "engine/random.h"

namespace {

class StageFourteenTest : public stagetest::StageTest {
 public:
  void BootHopper(const std::string& flag = "AZI") {
    Boot(GameManagerObject() + R"(,
      {"name": "Hop", "position": [-300, 0], "components": [{"type": "Stage14Move"}], "children": [
        {"name": "Kage", "components": [{"type": "Image", "sprite": "circle"},
          {"type": "Stage14Kage", "Stage14Flag": ")" +
         flag + R"(", "Kage": "Hop/Kage", "Imo": "Imo"}]}]},
      {"name": "Imo", "components": [{"type": "GameOverManager"}]})");
  }
  pomrit::Stage14Move& Mover() { return *Obj("Hop").GetComponent<pomrit::Stage14Move>(); }
};

TEST_F(StageFourteenTest, HopsLandOnTheSeedsPlacesOneAfterAnotherWithoutAPause) {
  BootHopper();
  engine::Random expected(eng->config().seed);
  Frames(1);  // the scene starts and the first hop sets off
  ASSERT_TRUE(Mover().MoveOn);
  for (int hop = 0; hop < 3; ++hop) {
    SCOPED_TRACE(hop);
    const float y = expected.Range(-400, 300);  // y is drawn first
    const float x = expected.Range(-700, 0);
    Frames(119);
    EXPECT_TRUE(Mover().MoveOn);
    Frames(1);  // 2 s after the hop set off: it has landed and the way is free
    EXPECT_FALSE(Mover().MoveOn);
    EXPECT_NEAR(Obj("Hop").localPosition().x, x, 1e-3);
    EXPECT_NEAR(Obj("Hop").localPosition().y, y, 1e-3);
    Frames(1);  // and the very next frame the next hop sets off
    EXPECT_TRUE(Mover().MoveOn);
  }
}

TEST_F(StageFourteenTest, AShadowWithNoOwnerStillSoundsAndStopsTheHopsButDecidesNothing) {
  BootHopper("SAKE");
  Frames(2);
  Obj("Hop/Kage").GetComponent<pomrit::Stage14Kage>()->KageClick();
  Seconds(4.5);
  const auto log = Lines("log");
  EXPECT_NE(std::find(log.begin(), log.end(), "Flag設定ミス"), log.end());
  EXPECT_EQ(Lines("sound"), std::vector<std::string>{"GameManager GETSE 0.300"});
  EXPECT_TRUE(Gm().Part<pomrit::Stage14Part>().GetStage14());
  EXPECT_FALSE(Mover().MoveOn);  // the hop under way landed and no other set off
  EXPECT_NE(Gm().outcome(), pomrit::StageOutcome::Clear);
}

}  // namespace
