// Stage thirteen played through the real binary: the kanji piece dropped decides it, and a second
// piece close behind the first cannot change the outcome.

#include <gmock/gmock.h>

#include <string>

#include "e2e/stage_roads.h"

namespace {

using e2e::PickUp;
using e2e::Play;

TEST(StageThirteen, TheFishsPieceClearsSixTenthsAfterTheDrop) {
  const auto run = Play("goto GameScene13\n" + PickUp("ItemAziKanzi") +
                        "drag icon:ItemAziKanzi tag:Sakanahen\nexpect active Canvas/Board/KanziMairu true\n"
                        "wait 0.3\nprint field:Stage13.Azi\nwait 1.8\nprint CanvasClear\n");
  const double dropped = *run.TimeOf("log Azi");
  EXPECT_NEAR(*run.TimeOf("pref CLEAR 13") - dropped, 0.6, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("state field:Stage13.Azi active=1 pos=0.000,-130.000,0.000 scale=1.000"))
      << run.Text();
  EXPECT_TRUE(run.HasPrefix("state CanvasClear active=1"));
}
TEST(StageThirteen, TheCrocodilesPieceLosesWithTheFishsPieceStillInTheBar) {
  const auto run =
      Play("goto GameScene13\n" + PickUp("ItemAziKanzi") + PickUp("ItemWaniKanzi") +
           "drag icon:ItemWaniKanzi tag:Sakanahen\nwait 1.4\nexpect active icon:ItemAziKanzi true\n"
           "print CanvasGameOver\n");
  EXPECT_NEAR(*run.TimeOf("sound GameManager MISSSE") - *run.TimeOf("log Wani"), 0.6, 0.04);
  EXPECT_TRUE(run.HasPrefix("state CanvasGameOver active=1"));
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}
TEST(StageThirteen, ASecondPieceInsideTheWaitRunsItsRevealButTheFirstOutcomeStands) {
  const auto run = Play("goto GameScene13\n" + PickUp("ItemAsariKanzi") + PickUp("ItemAziKanzi") +
                        "drag icon:ItemAsariKanzi tag:Sakanahen\ndrag icon:ItemAziKanzi tag:Sakanahen\n"
                        "wait 2\nexpect active Canvas/Board/KanziRi true\n"
                        "expect active Canvas/Board/KanziMairu true\n");
  const double clam = *run.TimeOf("log Asari");
  const double fish = *run.TimeOf("log Azi");
  EXPECT_LT(fish - clam, 0.6);
  EXPECT_EQ(run.CountPrefix("sound GameManager SmokeSE"), 2);
  // The clam's game over at 0.6 s shows its panel 0.6 s later; its sounds wait their turn behind the
  // second puff, which plays on the controller's own source.
  EXPECT_NEAR(*run.TimeOf("pref INTER 2") - clam, 1.2, 1.5 / 60);
  EXPECT_TRUE(run.HasPrefix("sound GameManager MISSSE"));
  // The clam's game over began first: the fish that follows cannot win the lost stage.
  EXPECT_FALSE(run.HasPrefix("pref CLEAR"));
}

// "Drag a piece": a drag that starts on a piece on the shelf picks it up and carries it on, with no
// got-item dialog in the way. Dropped on the fish radical it plays as the drop from the bar does;
// released on nothing, it waits in the bar.
TEST(StageThirteen, ADragOffTheShelfCarriesThePieceOn) {
  const auto won = Play("goto GameScene13\nwait 0.5\ndrag item:ItemAziKanzi tag:Sakanahen\n"
                        "expect active DialogCanvas false\nwait 2.2\nprint CanvasClear\n");
  EXPECT_TRUE(won.HasPrefix("state CanvasClear active=1")) << won.Text();
  const auto kept = Play("goto GameScene13\nwait 0.5\ndrag item:ItemWaniKanzi Canvas/Penguin\nwait 0.2\n"
                         "expect active DialogCanvas false\nexpect active icon:ItemWaniKanzi true\n"
                         "expect active item:ItemWaniKanzi false\nprint icon:ItemWaniKanzi\n");
  EXPECT_TRUE(kept.HasPrefix("state icon:ItemWaniKanzi active=1 pos=-240.000,-450.000")) << kept.Text();
  EXPECT_FALSE(kept.HasPrefix("sound GameManager MISSSE")) << kept.Text();
}

}  // namespace
