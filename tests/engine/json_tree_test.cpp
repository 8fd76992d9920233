// Scene files are read into a compact tree by a quick parser of their own; it must mean exactly what the
// general JSON reader makes of the same text, and refuse with the same message.

#include <gmock/gmock.h>

#include <cstring>

#include "engine/content/json_tree.h"
#include "engine/content/scene_reader.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using nlohmann::json;

// Equal values of equal kinds all the way down: 1, 1u and 1.0 are three different readings.
::testing::AssertionResult SameTree(const json& want, const json& got, const std::string& where = "$") {
  // The kinds are compared first because the library's own == finds 1 and 1.0 equal, so the final
  // comparison alone would let a changed number kind through.
  if (want.type() != got.type())
    return ::testing::AssertionFailure() << where << ": " << want.type_name() << " read as " << got.type_name();
  if (want.is_object()) {
    if (want.size() != got.size()) return ::testing::AssertionFailure() << where << ": keys differ";
    // The general reader's objects iterate in key order, so two with the same keys can be walked
    // in step. The size check above keeps b from running past its end.
    for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
      if (a.key() != b.key()) return ::testing::AssertionFailure() << where << ": key " << a.key() << " vs " << b.key();
      // The path grows on the way down, so a failure names its place, such as $.components[0].
      if (auto r = SameTree(*a, *b, where + "." + a.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (want.is_array()) {
    if (want.size() != got.size()) return ::testing::AssertionFailure() << where << ": lengths differ";
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (auto r = SameTree(want[i], got[i], where + "[" + std::to_string(i) + "]"); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (want.is_number_float()) {
    const double a = want.get<double>(), b = got.get<double>();
    // Comparing the bytes tells -0.0 from 0.0, which == does not, and lets no rounding difference
    // in the last bit pass.
    if (std::memcmp(&a, &b, sizeof a) != 0) return ::testing::AssertionFailure() << where << ": " << a << " vs " << b;
    return ::testing::AssertionSuccess();
  }
  if (want != got) return ::testing::AssertionFailure() << where << ": " << want.dump() << " vs " << got.dump();
  return ::testing::AssertionSuccess();
}

// Deep(2, "x") gives [[x]]; the inner text sits inside the innermost array.
std::string Deep(int levels, const char* inner = "") {
  return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JsonTree, ReadsAndRefusesFilesExactlyAsTheGeneralReader) {
  struct Case {
    std::string text;
    // This speaks of the quick parser alone and is not the same as being valid: the text with a
    // byte-order mark is marked false here, yet the general reader skips the mark. Whether a text
    // is accepted at all is not in the table but asked of the general reader below.
    bool quick;  // what content is written like takes the quick way
  };
  const Case cases[] = {
      // Keys sorted, the last of a repeated key kept.
      {R"({"name": "B", "active": true, "children": [], "components": [{}], "a": null})", true},
      {R"({"a": 1, "b": 2, "a": 3, "a": {"x": false}})", true},
      {R"({"q": 1, "p": 2, "o": 3, "n": 4, "m": 5, "l": 6, "k": 7, "j": 8, "i": 9, "h": 10, "g": 11, "f": 12,
           "e": 13, "d": 14, "c": 15, "b": 16, "a": 17, "q": 18, "r": 19})",
       true},
      // Strings: raw UTF-8, every escape, surrogate pairs.
      {R"({"text": "ペンギン🐧", "esc": "a\"b\\c\/d\b\f\n\r\t", "u": "\u00e9\u3042\ud83d\udc27\u0000x"})", true},
      {" \t\r\n[\"\", {}, [], \"\x7f\"] \n", true},
      // Numbers of every kind, at the edges of each.
      {"[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 123456789012345678]", true},
      {"[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]", true},
      {"[0.1, 2.5, -0.0, 0.8, 1e5, 1E-7, 3.0e+2, 0.30000000000000004, 1.7976931348623157e308, 5e-324, "
       "2.2250738585072014e-308, 123456.789e-30, 9007199254740993.0, 1e22, 1e23, 0.000001]",
       true},
      {"[1e400]", false},
      {"[-1e400]", false},
      {"1e-400", true},
      // Refused: bad syntax, bad characters, bad escapes.
      {R"({"a": 1,})", false},
      {"[1 2]", false},
      {R"({"a" 1})", false},
      {R"({a: 1})", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[-]", false},
      {"[1e]", false},
      {"[tru]", false},
      {"[nul]", false},
      {"", false},
      {"   ", false},
      {"{} x", false},
      {"{}{}", false},
      {"[\"a\x01\"]", false},
      {"[\"\xC0\x80\"]", false},
      {"[\"\xED\xA0\x80\"]", false},
      {"[\"\xF4\x90\x80\x80\"]", false},
      {"[\"\xE3\x81\"]", false},
      {R"(["\udc00"])", false},
      {R"(["\ud800x"])", false},
      {R"(["\ud800\u0041"])", false},
      {R"(["\x"])", false},
      {R"(["\u12G4"])", false},
      {"[\"abc", false},
      {std::string("[\"a\0b\"]", 7), false},
      // A byte-order mark is skipped by the general reader.
      {"\xEF\xBB\xBF{\"a\": 1}", false},
      // Nesting: at the limit, past it, and past it without ever closing.
      {Deep(64), true},
      {Deep(65), false},
      {std::string(100, '['), false},
      {"[\"[[[[[[[[\", " + Deep(63, "\"]]]\"") + "]", true},
  };
  TempContent content;
  for (const Case& c : cases) {
    // The trace prints control and invalid bytes as escapes and cuts the text at 80 bytes, which
    // keeps the long and the broken cases readable in a failure.
    SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 80)));
    content.Write("scenes/S.json", c.text);
    const auto file = content.content() / "scenes" / "S.json";
    json want;
    std::string wantError, gotError;
    // Both readers get the same file and the same display name, so their messages can be compared
    // as whole strings.
    const bool wantOk = engine::ReadJsonFile(file, "S.json", want, wantError);
    engine::JsonArena arena;
    engine::JsonValue got;
    const bool gotOk = engine::ReadJsonTree(file, "S.json", arena, got, gotError);
    // A disagreement on acceptance ends the test here, because the tree comparison below relies on
    // both readers having succeeded.
    ASSERT_EQ(gotOk, wantOk) << wantError << gotError;
    EXPECT_EQ(gotError, wantError);
    if (wantOk) {
      EXPECT_TRUE(SameTree(want, engine::ToJson(got)));
    }
    engine::JsonArena quickArena;
    engine::JsonValue quick;
    // ReadJsonTree gives the right answer whichever way it went, so only this direct call shows
    // that ordinary content really takes the quick way. The limit of 64 is what separates Deep(64)
    // from Deep(65) in the table.
    EXPECT_EQ(engine::ParseJsonQuickly(c.text, 64, quickArena, quick) == engine::QuickParse::Done, c.quick);
  }
}

TEST(JsonTree, ChangesKeepObjectsSortedAndGrowArrays) {
  engine::JsonArena arena;
  engine::JsonBuilder build(arena);
  engine::JsonValue object;
  ASSERT_EQ(engine::ParseJsonQuickly(R"({"m": 1, "c": [1]})", 64, arena, object), engine::QuickParse::Done);
  // The copy is taken before any change and compared last, so a node still shared with the
  // original would show up as an altered 1 or a longer list.
  const engine::JsonValue copy = build.DeepCopy(object);
  // The keys come out of order on purpose. "m" already exists, so its slot is reused and 1 becomes
  // true; the other five are new, and "$file" sorts before all letters.
  for (const char* key : {"z", "a", "m", "$file", "d", "b"}) build.Slot(object, key) = engine::JsonValue::Bool(true);
  engine::JsonValue& list = *object.Find("c");
  // The list was parsed with a single element, so 39 pushes take it well past the room it started
  // with.
  for (int i = 2; i <= 40; ++i) build.Push(list, engine::JsonValue::Unsigned(static_cast<std::uint64_t>(i)));
  EXPECT_EQ(engine::ToJson(object).dump(),
            R"({"$file":true,"a":true,"b":true,"c":[)" + [] {
              std::string items;
              for (int i = 1; i <= 40; ++i) items += (i > 1 ? "," : "") + std::to_string(i);
              return items;
            }() + R"(],"d":true,"m":true,"z":true})");
  EXPECT_EQ(engine::ToJson(copy).dump(), R"({"c":[1],"m":1})") << "a deep copy shares nothing that changes";
}

}  // namespace
}  // namespace enginetest
