/*
 * Checks how ParseSelector turns the text of a selector into a Selector, or refuses it. One test
 * goes through the accepted forms and looks at the fields that each fills in. The other feeds
 * malformed text and wants an error message in place of a selector.
 */
#include "app/selector.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SelectorParse, EveryForm) {
  auto s = ParseSelector("Canvas/Menu/ButtonRetry").selector;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, Selector::Kind::Path);
  EXPECT_EQ(s->names, (std::vector<std::string>{"Canvas", "Menu", "ButtonRetry"}));
  // A bare name is a path of a single name, so three names do not qualify.
  EXPECT_FALSE(s->IsBareName());
  EXPECT_EQ(s->text, "Canvas/Menu/ButtonRetry");

  s = ParseSelector("GameManager").selector;
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->IsBareName());

  for (const auto& [text, kind] :
       {std::pair{"tag:Kinko", Selector::Kind::Tag}, std::pair{"item:ItemKeyTrue", Selector::Kind::Item},
        std::pair{"icon:ItemHachi", Selector::Kind::Icon}}) {
    s = ParseSelector(text).selector;
    ASSERT_TRUE(s) << text;
    EXPECT_EQ(s->kind, kind) << text;
    // The expected tag is what follows the first colon: in tag:Kinko it is at 3, so the tag starts
    // at 4.
    EXPECT_EQ(s->tag, std::string(text).substr(std::string(text).find(':') + 1));
  }

  s = ParseSelector("field:GameManager.ImageMenu").selector;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, Selector::Kind::Field);
  EXPECT_EQ(s->type, "GameManager");
  EXPECT_EQ(s->member, "ImageMenu");
  // No brackets leaves the index empty, which keeps a plain field apart from element 0.
  EXPECT_FALSE(s->index);

  s = ParseSelector("field:StageSelectManager.stageButtons[3]").selector;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->member, "stageButtons");
  EXPECT_EQ(s->index, 3);

  s = ParseSelector("button:GameManager.MenuButton").selector;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, Selector::Kind::Button);
  EXPECT_EQ(s->member, "MenuButton");
  EXPECT_FALSE(s->arg);

  s = ParseSelector("button:StageSelectManager.PushStageSelectButton(4)").selector;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->type, "StageSelectManager");
  EXPECT_EQ(s->member, "PushStageSelectButton");
  // The argument stays text, unlike the index of a field, which is a number.
  EXPECT_EQ(s->arg, "4");
}

TEST(SelectorParse, MalformedSelectorsAreRejected) {
  // 4294967297 is 2^32 + 1, which would wrap to index 1 in 32 bits, so it has to be refused and
  // not cut down.
  for (const char* text : {"", "tag:", "item:", "icon:", "field:", "field:Type", "field:.F", "field:T.F[",
                           "field:T.F[-1]", "field:T.F[4294967297]", "field:T.F[]", "field:T.F]",
                           "button:", "button:T", "button:T.Op)", "button:T.(1)", "/A", "A/", "A//B"}) {
    const auto parsed = ParseSelector(text);
    EXPECT_FALSE(parsed.selector) << text;
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
}

}  // namespace
}  // namespace app
