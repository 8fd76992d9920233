// Stage six's drift on the headless clock: against the object's own right direction, and the wrap
// read from the local x.

#include <gmock/gmock.h>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class StageSixTest : public StageTest {
 public:
  void SetUp() override {
    Boot(GameManagerObject() + R"(,
      {"name": "Edge", "position": [-839, 100], "components": [{"type": "Stage6"}]},
      {"name": "AtWrap", "position": [-840, 100], "components": [{"type": "Stage6"}]},
      {"name": "PastWrap", "position": [-855, 300], "components": [{"type": "Stage6"}]},
      {"name": "Turned", "position": [0, 0], "rotation": 90, "components": [{"type": "Stage6"}]},
      {"name": "Lane", "position": [300, 200], "children": [
        {"name": "Child", "position": [-600, -25], "components": [{"type": "Stage6"}]}]})");
  }
  engine::Vec3 Local(const std::string& path) const { return Obj(path).localPosition(); }
};

TEST_F(StageSixTest, TheWrapIsReadFromTheLocalX) {
  Frames(1);  // the first frame starts the components and steps them once
  const float step = 128.0f / 60;
  EXPECT_NEAR(Local("Edge").x, -839 - step, 1e-3);
  EXPECT_FLOAT_EQ(Local("Edge").y, 100);
  // At or past the line: back at the restart point, height included.
  for (const char* name : {"AtWrap", "PastWrap"}) {
    EXPECT_EQ(Local(name), (engine::Vec3{1000, -25, 0})) << name;
  }
  Frames(1);
  EXPECT_EQ(Local("Edge"), (engine::Vec3{1000, -25, 0}));
  EXPECT_NEAR(Local("AtWrap").x, 1000 - step, 1e-3);  // and drifts on from there
}

TEST_F(StageSixTest, ATurnedObjectDriftsAlongItsTurnAndAChildAlongTheWorld) {
  Seconds(1);
  // Turned a quarter to the left, its right points up: it sinks, and its x never nears the wrap.
  EXPECT_NEAR(Local("Turned").x, 0, 1e-3);
  EXPECT_NEAR(Local("Turned").y, -128, 1e-2);
  // Under a moved parent the step is in the world and the wrap in the parent's frame: from local -600
  // it wraps after 240 units, under two seconds, long before its world x passes -840.
  EXPECT_NEAR(Local("Lane/Child").x, -728, 1e-2);
  Seconds(0.8);
  EXPECT_LT(Local("Lane/Child").x, -820);
  Seconds(0.1);
  EXPECT_GT(Local("Lane/Child").x, 900);
  EXPECT_FLOAT_EQ(Local("Lane/Child").y, -25);
}

}  // namespace
}  // namespace stagetest
