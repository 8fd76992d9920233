// What a newcomer's wrong first taps answer, played through the real binary: each answers at once with
// a wobble and a line that points elsewhere, says it quietly (no sound, so no sequence of the stage
// moves) and neither wins nor loses the stage.

#include <gmock/gmock.h>

#include <string>

#include "e2e/e2e_helper.h"

namespace {

struct WrongTap {
  const char* what;
  const char* scene;
  const char* tap;
  const char* note;  // what the tap shows for a moment
};

TEST(WrongTaps, AnswerAtOnceQuietlyAndLeaveTheStageAsItWas) {
  const WrongTap taps[] = {
      {"stage one's dream fish", "GameScene1", "Canvas/BackImage/Bubble", "Canvas/BackImage/DreamNote"},
      {"stage five's clock", "GameScene5", "Canvas/BackImage/Clock", "Canvas/BackImage/NothingNote"},
      {"stage five's picture", "GameScene5", "Canvas/BackImage/Picture", "Canvas/BackImage/NothingNote"},
  };
  for (const WrongTap& t : taps) {
    SCOPED_TRACE(t.what);
    const std::string note = t.note;
    const auto run = e2e::RunScript(std::string("goto ") + t.scene + "\nwait 1\ntap " + t.tap +
                                    "\nexpect active " + note + " true\nwait 3\nexpect active " + note +
                                    " false\nprint CanvasClear\nprint CanvasGameOver\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors << run.Text();
    EXPECT_EQ(run.CountPrefix("sound"), 0) << run.Text();
    EXPECT_TRUE(run.HasPrefix("state CanvasClear active=0")) << run.Text();
    EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=0")) << run.Text();
  }
}

}  // namespace
