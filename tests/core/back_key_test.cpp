// The back key inside a stage closes the pop-up drawn on top. Pop-ups of the same layer order draw in
// the order of the scene's hierarchy, so the later one there is on top and goes first, whichever kind
// of pop-up it is.

#include <gtest/gtest.h>

#include <string>

#include "core/stage_fixture.h"

namespace stagetest {
namespace {

class BackKeyTest : public StageTest {
 public:
  // The menu and the hint on one layer order, in the hierarchy order given.
  void BootWith(bool menuFirst) {
    const std::string menu =
        R"({"name": "CanvasMenu", "components": [{"type": "Panel", "order": 40}], "children": [{"name": "ImageMenu"}]})";
    const std::string hint =
        R"({"name": "CanvasHint", "components": [{"type": "Panel", "order": 40}], "children": [{"name": "ImageHint"}]})";
    Boot(GameManagerObject(R"("CanvasMenu": "CanvasMenu", "ImageMenu": "CanvasMenu/ImageMenu",
                              "CanvasHint": "CanvasHint", "ImageHint": "CanvasHint/ImageHint")") +
         ", " + (menuFirst ? menu + ", " + hint : hint + ", " + menu));
    Frames(1);
  }
  bool Shown(const std::string& panel) const { return Obj(panel).GetComponent<engine::Panel>()->IsShown(); }
};

TEST_F(BackKeyTest, OfTwoPopUpsOnOneOrderTheOneLaterInTheHierarchyClosesFirst) {
  for (const bool menuFirst : {true, false}) {
    SCOPED_TRACE(menuFirst ? "menu, then hint" : "hint, then menu");
    BootWith(menuFirst);
    CallGm("MenuButton");
    CallGm("HintButton");
    Seconds(0.5);
    ASSERT_TRUE(Shown("CanvasMenu") && Shown("CanvasHint"));
    const std::string top = menuFirst ? "CanvasHint" : "CanvasMenu";
    const std::string under = menuFirst ? "CanvasMenu" : "CanvasHint";
    CallGm("BackKey");
    Frames(1);
    EXPECT_FALSE(Shown(top));
    EXPECT_TRUE(Shown(under));
    CallGm("BackKey");
    Frames(1);
    EXPECT_FALSE(Shown(under));
  }
}

}  // namespace
}  // namespace stagetest
