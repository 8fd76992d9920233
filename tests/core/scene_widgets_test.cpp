// The pulsing hint: its opacity follows 0.5 + 0.5 sin(phase), the phase running 5 x speed per second.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

class BlinkerTest : public StageTest {
 public:
  // No frame runs here, so a test counts its frames from the very first one, the one that starts
  // the component.
  void SetUp() override {
    Boot(GameManagerObject() + R"(,
      {"name": "Both", "components": [{"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Text", "color": [0, 0, 1, 1]},
                                      {"type": "Blinker"}]},
      {"name": "Words", "components": [{"type": "Text", "color": [0, 1, 0, 1]}, {"type": "Blinker"}]},
      {"name": "Still", "components": [{"type": "Image"}, {"type": "Blinker", "speed": 0}]},
      {"name": "Calm", "components": [{"type": "Image"}, {"type": "Blinker", "speed": 0.6, "minAlpha": 0.4}]})");
  }
  float ImageAlpha(const std::string& name) const { return Obj(name).GetComponent<engine::Image>()->color.a; }
  float TextAlpha(const std::string& name) const { return Obj(name).GetComponent<engine::Text>()->color.a; }
};

TEST_F(BlinkerTest, OpacityFollowsTheSineOfThePhase) {
  // These two objects set no speed and pulse at 25 radians a second, which is a speed of 5. Frame
  // 1 gives 0.5 + 0.5 sin(0.417) = 0.70; frame 12, at 5 radians, is just past the trough at 4.71
  // and gives 0.02.
  for (int frame = 1; frame <= 12; ++frame) {
    Frames(1);
    // Frame 1 starts the component and steps it; at 60 fps each step adds 25 / 60 radians.
    const float expected = 0.5f + 0.5f * std::sin(frame * 25.0f / 60.0f);
    EXPECT_NEAR(ImageAlpha("Both"), expected, 1e-4) << "frame " << frame;
    EXPECT_NEAR(TextAlpha("Words"), expected, 1e-4) << "frame " << frame;
  }
}

TEST_F(BlinkerTest, AnImageWinsOverATextAndOnlyTheOpacityChanges) {
  Frames(5);
  auto* image = Obj("Both").GetComponent<engine::Image>();
  EXPECT_EQ(image->color.r, 1);
  EXPECT_EQ(image->color.g, 0);
  EXPECT_EQ(TextAlpha("Both"), 1);
}

TEST_F(BlinkerTest, AFloorKeepsTheCalmPulseFromVanishing) {
  // The bounds start at the wrong ends so that the first frame sets both. At 3 radians a second
  // the phase passes a peak at 1.57 and a trough at 4.71, and steps of 0.05 radians sample both
  // closely enough for the 0.01 tolerance.
  float lowest = 1, highest = 0;
  for (int frame = 0; frame < 240; ++frame) {  // four seconds: two whole beats at speed 0.6
    Frames(1);
    lowest = std::min(lowest, ImageAlpha("Calm"));
    highest = std::max(highest, ImageAlpha("Calm"));
  }
  EXPECT_NEAR(lowest, 0.4f, 0.01f);
  EXPECT_NEAR(highest, 1.0f, 0.01f);
}

TEST_F(BlinkerTest, SpeedZeroHoldsHalfOpacity) {
  Frames(10);
  // At speed 0 the phase stays 0, and 0.5 + 0.5 sin(0) is 0.5.
  EXPECT_FLOAT_EQ(ImageAlpha("Still"), 0.5f);
}

}  // namespace
}  // namespace stagetest
