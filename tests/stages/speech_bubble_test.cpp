// The speech bubble shows the words of the line being said, in the language being played, and folds
// away after it; a newer line is never cut short by the end of an older one.

#include <gtest/gtest.h>

#include "core/stage_fixture.h"
#include "engine/ui/text.h"
#include "stages/speech_bubble.h"

namespace {

class SpeechBubbleTest : public stagetest::StageTest {
 public:
  void SetUp() override {
    Write("text/ja.json", R"({"talk.like": "いいねしてね！", "talk.yay": "わぁい！"})");
    Write("text/en.json", R"({"talk.like": "Hit like!", "talk.yay": "Yay!"})");
    Boot(GameManagerObject() + R"(,
      {"name": "Talk", "components": [{"type": "SpeechBubble", "clips": ["GETSE", "MISSSE"],
        "lines": ["talk.like", "talk.yay"], "Bubble": "Bubble", "Label": "Bubble/Label", "linger": 0.4}]},
      {"name": "Bubble", "scale": [2, 2], "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    Frames(1);
  }
  pomrit::SpeechBubble& Talk() { return *Obj("Talk").GetComponent<pomrit::SpeechBubble>(); }
  bool Up() { return Obj("Bubble").activeSelf(); }
  std::string Words() { return Obj("Bubble/Label").GetComponent<engine::Text>()->text; }
};

TEST_F(SpeechBubbleTest, ShowsEachLinesWordsUntilAfterItsEnd) {
  EXPECT_FALSE(Up());
  Talk().Say(eng->Clip("GETSE"));  // 0.30 s long
  EXPECT_TRUE(Up());
  EXPECT_EQ(Words(), "いいねしてね！");
  Seconds(0.2);
  Talk().Say(eng->Clip("MISSSE"));  // 0.31 s long, said 0.2 s in
  EXPECT_EQ(Words(), "わぁい！");
  ASSERT_TRUE(eng->SetLanguage("en"));  // the line being said changes with the language, at once
  EXPECT_EQ(Words(), "Yay!");
  Seconds(0.6);  // past the first line's 0.7 s: the second one is still up
  EXPECT_TRUE(Up());
  EXPECT_EQ(Obj("Bubble").localScale().x, 2);  // popped back to the scene's own size
  Seconds(0.15);
  EXPECT_FALSE(Up());
}

TEST_F(SpeechBubbleTest, AClipWithNoWordsLeavesTheBubbleAlone) {
  Talk().Say(eng->Clip("OKSE"));
  EXPECT_FALSE(Up());
  EXPECT_EQ(Words(), "");
}

}  // namespace
