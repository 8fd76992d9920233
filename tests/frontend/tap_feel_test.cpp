// The squash a tapped control gives: however quickly the taps follow one another, the control comes
// back to the size it had before the first, and a control that refuses presses does not move.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/pointer_event.h"
#include "engine/ui/button.h"
#include "frontend/shell_world.h"
#include "frontend/tap_feel.h"

namespace {

using shelltest::ShellWorld;

const char* const kScene = R"(
  {"name": "Canvas", "size": [720, 1280], "components": [{"type": "Panel", "order": 0}], "children": [
    {"name": "Go", "size": [200, 100], "scale": [1.5, 1.5, 1], "components": [
      {"type": "Image"}, {"type": "Button"}, {"type": "TapFeel"}]}]})";

TEST(TapFeel, QuickTapsComeBackToTheSizeBeforeTheFirst) {
  // Frames between the taps of three: the same frame, inside the squash's way down, its way up, its
  // last frame, and just after it.
  for (int gap : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE("taps " + std::to_string(gap) + " frames apart");
    ShellWorld world({{"S", shelltest::Scene(kScene)}}, "S");
    world.Boot();
    world.Frames(2);
    engine::GameObject& go = world.Obj("Canvas/Go");
    auto* feel = go.GetComponent<pomrit::TapFeel>();
    float smallest = 10;
    for (int tap = 0; tap < 3; ++tap) {
      feel->OnPointerDown(engine::PointerEventData{});
      for (int f = 0; f < gap; ++f) {
        world.Frame();
        smallest = std::min(smallest, go.localScale().x);
      }
    }
    world.Seconds(0.5);
    EXPECT_NEAR(go.localScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(go.localScale().y, 1.5f, 1e-4);
    if (gap > 0) {
      EXPECT_GE(smallest, 1.5f * 0.92f - 1e-4);  // never squashed past one squash
    }
  }
}

TEST(TapFeel, ComesBackToTheSizeAtThePressAndARefusingControlStaysStill) {
  ShellWorld world({{"S", shelltest::Scene(kScene)}}, "S");
  world.Boot();
  world.Frames(2);
  engine::GameObject& go = world.Obj("Canvas/Go");
  auto* feel = go.GetComponent<pomrit::TapFeel>();
  // Grown since it woke (a pop-in): the squash returns to the size it has now.
  go.SetLocalScale({2, 2, 1});
  feel->OnPointerDown(engine::PointerEventData{});
  world.Frames(3);
  EXPECT_LT(go.localScale().x, 2);
  world.Seconds(0.5);
  EXPECT_NEAR(go.localScale().x, 2, 1e-4);

  go.GetComponent<engine::Button>()->interactable = false;
  feel->OnPointerDown(engine::PointerEventData{});
  world.Frames(3);
  EXPECT_NEAR(go.localScale().x, 2, 1e-4);
}

}  // namespace
