/*
 * Feeds script text to ParseScript and checks the commands or the error that come back, with no
 * game running. ParseOne narrows this to one line that must give one command, and the tests of
 * arguments and of call build on it. The error table and the random text go to ParseScript
 * directly, because a failed parse is an expected result there. Tokenize, the step that splits a
 * line into words, has a test of its own.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace app {
namespace {

// Uses EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and so only
// compile in void functions. The error text after << is evaluated only when the check fails, which
// is when script.error holds a value.
Command ParseOne(const std::string& line) {
  const Script script = ParseScript(line);
  EXPECT_FALSE(script.error) << line << " -> " << script.error->ToString();
  EXPECT_EQ(script.commands.size(), 1u) << line;
  // A failed parse has already been reported above, so a default Command stands in here rather
  // than an index into an empty vector.
  return script.commands.empty() ? Command{} : script.commands[0];
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
  const Script script = ParseScript(
      "# a comment\n"
      "\n"
      "   \t\n"
      "wait 1.5\r\n"
      "  # indented comment\n"
      "frames 3");
  ASSERT_FALSE(script.error);
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 4);
  EXPECT_EQ(script.commands[0].verb, Verb::Wait);
  EXPECT_DOUBLE_EQ(script.commands[0].seconds, 1.5);
  EXPECT_EQ(script.commands[1].line, 6);
  EXPECT_EQ(script.commands[1].count, 3);
}

TEST(ScriptParse, CommandsAndTheirArguments) {
  Command c = ParseOne("until \"sound GameManager GETSE\" 2.5");
  EXPECT_EQ(c.verb, Verb::Until);
  EXPECT_EQ(c.text, "sound GameManager GETSE");
  EXPECT_DOUBLE_EQ(c.seconds, 2.5);
  // With no time given, until waits up to 30 seconds.
  EXPECT_DOUBLE_EQ(ParseOne("until scene").seconds, 30.0);

  c = ParseOne("drag icon:ItemKeyTrue tag:Kinko");
  EXPECT_EQ(c.verb, Verb::Drag);
  EXPECT_EQ(c.target->kind, Selector::Kind::Icon);
  EXPECT_EQ(c.to->tag, "Kinko");

  c = ParseOne("down -120.5 +40");
  EXPECT_EQ(c.verb, Verb::Down);
  EXPECT_DOUBLE_EQ(c.x, -120.5);
  EXPECT_DOUBLE_EQ(c.y, 40);

  c = ParseOne("press Tree 1.2");
  EXPECT_EQ(c.verb, Verb::Press);
  EXPECT_EQ(c.target->names, std::vector<std::string>{"Tree"});
  EXPECT_DOUBLE_EQ(c.seconds, 1.2);

  c = ParseOne("set-pref CLEAR -3");
  EXPECT_EQ(c.verb, Verb::SetPref);
  EXPECT_EQ(c.text, "CLEAR");
  EXPECT_EQ(c.value, -3);

  EXPECT_FALSE(ParseOne("net off").flag);
  EXPECT_TRUE(ParseOne("ad fill on").flag);
  EXPECT_EQ(ParseOne("ad fill on").verb, Verb::AdFill);
  EXPECT_EQ(ParseOne("ad reward").verb, Verb::AdReward);
  EXPECT_EQ(ParseOne("ad close").verb, Verb::AdClose);

  c = ParseOne("expect active field:GameManager.ImageMenu false");
  EXPECT_EQ(c.verb, Verb::ExpectActive);
  EXPECT_EQ(c.target->kind, Selector::Kind::Field);
  EXPECT_FALSE(c.flag);

  c = ParseOne("expect log \"これ以上アイテムを持てません\"");
  EXPECT_EQ(c.verb, Verb::ExpectLog);
  EXPECT_EQ(c.text, "これ以上アイテムを持てません");

  c = ParseOne("expect log \"say \\\"hi\\\" \\\\ # not a comment\"");
  EXPECT_EQ(c.text, "say \"hi\" \\ # not a comment");

  c = ParseOne("expect pref CLEAR 4");
  EXPECT_EQ(c.verb, Verb::ExpectPref);
  EXPECT_EQ(c.value, 4);
}

TEST(ScriptParse, CallTellsSelectorFromArgument) {
  struct Case {
    std::string line;
    bool hasTarget;
    std::string type, operation;
    std::optional<std::string> arg;
  };
  // The number of words cannot settle which word is the target: rows two and three both have two
  // words after call, yet only the third has a target.
  const Case cases[] = {
      {"call GameManager.GameClear", false, "GameManager", "GameClear", std::nullopt},
      {"call StageSelectManager.PushStageSelectButton 4", false, "StageSelectManager",
       "PushStageSelectButton", "4"},
      {"call tag:Kinko ItemGet.ItemGeting", true, "ItemGet", "ItemGeting", std::nullopt},
      {"call Canvas/Button SceneFader.Request \"Title Scene\"", true, "SceneFader", "Request", "Title Scene"},
  };
  for (const auto& k : cases) {
    const Command c = ParseOne(k.line);
    EXPECT_EQ(c.verb, Verb::Call) << k.line;
    EXPECT_EQ(c.target.has_value(), k.hasTarget) << k.line;
    EXPECT_EQ(c.type, k.type) << k.line;
    EXPECT_EQ(c.operation, k.operation) << k.line;
    // Compares optionals, so a missing argument equals only std::nullopt and would differ from an
    // empty string.
    EXPECT_EQ(c.arg, k.arg) << k.line;
  }
}

TEST(ScriptParse, ErrorsNameTheLine) {
  struct Case {
    std::string script;
    int line;
    std::string contains;
  };
  const Case cases[] = {
      {"wait 1\nwiat 2\n", 2, "unknown command 'wiat'"},
      {"# c\nwait one", 2, "bad number"},
      {"wait -1", 1, "bad number"},
      {"wait 1e3", 1, "bad number"},
      {"wait nan", 1, "bad number"},
      {"frames 2.5", 1, "bad number of frames"},
      {"frames 99999999999", 1, "bad number of frames"},
      {"wait 99999999999999999999", 1, "bad number"},
      {"frames", 1, "usage: frames N"},
      {"tap", 1, "usage: tap SEL"},
      {"tap a b", 1, "usage: tap SEL"},
      {"down 1", 1, "usage: down X Y"},
      {"move 1 y", 1, "bad coordinate"},
      {"set-pref CLEAR 1.5", 1, "bad integer"},
      {"set-pref CLEAR 99999999999", 1, "bad integer"},
      {"net maybe", 1, "expected on or off"},
      {"ad fill", 1, "usage: ad fill on|off"},
      {"ad show", 1, "unknown ad command 'show'"},
      {"expect active Foo yes", 1, "expected true or false"},
      {"expect colour red", 1, "unknown expectation 'colour'"},
      {"expect log \"open", 1, "unterminated double quote"},
      {"tap field:GameManager", 1, "field:Type.Field"},
      {"tap field:A.b[x]", 1, "non-negative index"},
      {"tap button:Foo", 1, "button:Type.Operation"},
      {"tap tag:", 1, "needs a tag"},
      {"tap A//B", 1, "empty name"},
      {"call Foo", 1, "expected Type.Operation"},
      {"\n\n\nuntil \"\"", 4, "non-empty pattern"},
  };
  for (const auto& k : cases) {
    const Script script = ParseScript(k.script);
    // ASSERT, because the checks below dereference the error. A row that parses without one ends
    // the whole test, not just its own round.
    ASSERT_TRUE(script.error) << k.script;
    EXPECT_EQ(script.error->line, k.line) << k.script;
    EXPECT_NE(script.error->message.find(k.contains), std::string::npos)
        << k.script << " -> " << script.error->message;
    EXPECT_EQ(script.error->ToString().rfind("line " + std::to_string(k.line) + ": ", 0), 0u);
  }
}

TEST(ScriptParse, TokenizerKeepsQuotedSpacesAndEmptyWords) {
  std::string error;
  // Runs of spaces and a tab separate words without making empty ones, while a quoted "" counts as
  // a word. That lets until "" reach its own check for an empty pattern.
  const auto words = Tokenize("  until  \"ad event rewarded\"\t\"\" x", error);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"until", "ad event rewarded", "", "x"}));
  // A closing quote must end the word, so "a"b is an error and not the word ab.
  EXPECT_FALSE(Tokenize("tap \"a\"b", error));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Whatever a script holds, parsing ends in commands or one error with a line number, never a crash.
TEST(ScriptParse, ArbitraryTextNeverBreaksTheParser) {
  using namespace std::string_literals;
  // The s suffix keeps the whole literal: built from a plain char pointer, the string would stop
  // at the \x00 in the middle. Bytes are drawn singly, so multi-byte characters can come out
  // broken.
  const std::string alphabet = "abc:./[]()\"\\# \t0123456789-+.\r\xe3\x81\x82\x00tapwaitexpectfield:button:"s;
  const std::vector<std::string> heads = {"",       "tap ",  "call ", "expect active ", "until ",   "drag ",
                                          "press ", "down ", "ad ",   "expect ",        "set-pref "};
  std::uint32_t state = 12345;
  // Unsigned arithmetic wraps by definition, so the fixed start value gives the same 3000 texts in
  // every run and a failure can be repeated.
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int lines = 1 + static_cast<int>(next() % 4);
    for (int l = 0; l < lines; ++l) {
      text += heads[next() % heads.size()];
      const int length = static_cast<int>(next() % 24);
      for (int i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
      text += '\n';
    }
    const Script script = ParseScript(text);
    if (script.error) {
      EXPECT_GE(script.error->line, 1) << text;
      // The alphabet has \r but no \n, so the text has exactly `lines` lines. The final newline
      // must not count as the start of another.
      EXPECT_LE(script.error->line, lines) << text;
    }
  }
}

}  // namespace
}  // namespace app
