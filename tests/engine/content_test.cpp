// Scene content: fields of every kind, includes, patches, templates, and the load-time checks.

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/clip_catalog.h"
#include "engine/content/game_config.h"
#include "engine/store/memory_storage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine_fixture.h"
#include "probe.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One field of every kind the registry knows.
class Everything : public engine::Component {
 public:
  // The starting values differ from what the first test's scene writes (0 against 4 here), so a
  // field the loader skipped would fail its check.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string word;
  engine::ObjectRef target;
  engine::ComponentRef<Probe> probe;
  engine::ComponentRef<engine::Panel> panel;
  engine::Template copy;
  engine::AudioClip clip;
  engine::Color tint;
  engine::Vec3 where;
  std::vector<std::string> items;
  // An entry may be null in the scene; it keeps its place in the list as an empty reference.
  std::vector<engine::ObjectRef> targets;
  std::vector<engine::Binding> calls;
  // The operation that takes a bool, beside Probe's Take, which takes an int. It is bound without
  // a target, to show that such a call lands on the object holding the binding.
  void Hint(bool on) { flag = on; }
};

// Handed to Start so that scenes can name these types. The strings are the keys the scene files
// use, and a key that is not registered is reported as an unknown field, so a new member of
// Everything needs its line here before a scene can fill it.
void Register(engine::ComponentRegistry& r) {
  RegisterProbe(r);
  r.Add<Everything>("Everything")
      .Field("count", &Everything::count)
      .Field("speed", &Everything::speed)
      .Field("flag", &Everything::flag)
      .Field("word", &Everything::word)
      .Field("target", &Everything::target)
      .Field("probe", &Everything::probe)
      .Field("panel", &Everything::panel)
      .Field("copy", &Everything::copy)
      .Field("clip", &Everything::clip)
      .Field("tint", &Everything::tint)
      .Field("where", &Everything::where)
      .Field("items", &Everything::items)
      .Field("targets", &Everything::targets)
      .Field("calls", &Everything::calls)
      .Op("Hint", &Everything::Hint);
}

// Shared by the tests that include "UI". Menu starts inactive, so a reference to it must resolve
// on an object that is not shown. Puff's "other" names Smoke, which exists only as a template, so
// it can resolve only inside a copy.
const char* kUi = R"({
  "objects": [
    {"name": "Canvas", "components": [{"type": "Panel", "order": 2}],
     "children": [{"name": "GameManager", "components": [{"type": "Probe", "logUpdates": false}]},
                  {"name": "Menu", "active": false, "components": [{"type": "Panel", "order": 3}]}]}],
  "templates": [{"name": "Smoke", "components": [{"type": "Image", "sprite": "circle"}],
                 "children": [{"name": "Puff", "components": [{"type": "Probe", "other": "Smoke", "logUpdates": false}]}]}]
})";

class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    // Taking the journal also empties it. The tests compare it with exact lists, so entries left
    // by an earlier test would break them.
    TakeJournal();
    content.Prefab("UI", kUi);
  }
};

// One scene fills each registered field, then the loaded object is compared value by value. The
// forms of reference are mixed on purpose: a path, a bare name, a null entry, and a binding with
// and without a target.
TEST_F(ContentTest, FieldsOfEveryKindAreFilledFromTheScene) {
  content.Scene("S", R"({"objects": [
    {"include": "UI"},
    {"name": "Holder", "tag": "Thing", "position": [1, 2], "scale": [3, 4], "rotation": 45, "size": [50, 60],
     "components": [{"type": "Everything", "count": 4, "speed": 1.5, "flag": true, "word": "魚",
       "target": "Canvas/GameManager", "probe": "GameManager", "panel": "Menu", "copy": "Smoke",
       "clip": "GETSE", "tint": "#FF000080", "where": [1, 2, 3], "items": ["a", "b"],
       "targets": ["Menu", null], "calls": [{"target": "GameManager", "type": "Probe", "op": "Take", "arg": 3},
                                            {"type": "Everything", "op": "Hint", "arg": true}]}]}]})");
  Start("S", Register);
  ASSERT_TRUE(booted) << bootError;
  engine::GameObject* holder = eng->FindWithTag("Thing");
  ASSERT_NE(holder, nullptr);
  // Short forms are completed: a position of two numbers gets z 0, a scale of two gets z 1, and a
  // single rotation number turns about z.
  EXPECT_EQ(holder->localPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(holder->localScale(), (engine::Vec3{3, 4, 1}));
  EXPECT_EQ(holder->localEulerAngles(), (engine::Vec3{0, 0, 45}));
  EXPECT_EQ(holder->rectSize(), (engine::Vec2{50, 60}));
  const Everything& e = *holder->GetComponent<Everything>();
  EXPECT_EQ(e.count, 4);
  EXPECT_EQ(e.speed, 1.5f);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.word, "魚");
  EXPECT_EQ(e.target.get(), eng->Find("Canvas/GameManager"));
  EXPECT_EQ(e.probe.get(), eng->Find("GameManager")->GetComponent<Probe>());
  // Menu is inactive, yet the reference to its panel resolves; only IsShown tells the difference.
  EXPECT_EQ(e.panel->gameObject().name(), "Menu");
  EXPECT_FALSE(e.panel->IsShown());
  EXPECT_EQ(e.copy.name(), "Smoke");
  // The scene gives just the name; the length of 0.3 s and the false come from the clip catalog.
  EXPECT_EQ(e.clip, (engine::AudioClip{"GETSE", 0.3, false}));
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502. The tolerance
  // allows for the rounding of a float.
  EXPECT_NEAR(e.tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(e.where, (engine::Vec3{1, 2, 3}));
  EXPECT_THAT(e.items, ElementsAre("a", "b"));
  ASSERT_EQ(e.targets.size(), 2u);
  EXPECT_EQ(e.targets[0]->name(), "Menu");
  EXPECT_FALSE(e.targets[1]);
  ASSERT_EQ(e.calls.size(), 2u);
  // Drops what loading the scene wrote, so the next check sees the invoked call alone.
  TakeJournal();
  // An empty string is success. The binding's "arg" of 3 arrives as the int that Take writes to
  // the journal.
  EXPECT_EQ(engine::Invoke(e.calls[0], eng->registry()), "");
  EXPECT_THAT(TakeJournal(), ElementsAre("GameManager Take 3"));
  EXPECT_EQ(e.calls[1].target.get(), holder) << "a call without a target is on its own object";

  // The registry reads fields back for the driver.
  const engine::FieldInfo* field = eng->registry().Find("Everything")->FindField("targets");
  // Reads the list through the registry without knowing the member's type: get returns a
  // FieldValue holding a FieldArray, whose entries are again FieldValues, here an ObjectRef in the
  // first.
  const engine::FieldValue v = field->get(e);
  EXPECT_EQ(std::get<engine::ObjectRef>(std::get<engine::FieldArray>(v.value)[0].value)->name(), "Menu");
}

TEST_F(ContentTest, TemplateCopiesResolveTheirOwnObjectsFirstAndSitUnderTheirParent) {
  content.Scene("S", R"({"objects": [{"include": "UI"},
    {"name": "Spawner", "components": [{"type": "Everything", "copy": "Smoke"}]}]})");
  Start("S", Register);
  ASSERT_TRUE(booted) << bootError;
  const Everything& spawner = *eng->Find("Spawner")->GetComponent<Everything>();
  engine::GameObject* copy = eng->Instantiate(spawner.copy, *eng->Find("Canvas"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), eng->Find("Canvas"));
  // Puff's "other" says "Smoke". Within the copy that name means the copy's own root, so several
  // copies of a template would not end up pointing at one another.
  EXPECT_EQ(copy->Find("Puff")->GetComponent<Probe>()->other.get(), copy);
  // The journal runs from the load to here. A single "Puff Awake", after GameManager's, shows that
  // the template itself woke nothing and that the copy woke inside Instantiate, with no frame run
  // in between.
  EXPECT_THAT(TakeJournal(), ElementsAre("GameManager Awake", "Puff Awake"));
  // The copy keeps the template's name, so a path through its parent finds it.
  EXPECT_NE(eng->Find("Canvas/Smoke/Puff"), nullptr);
}

// A patch merges into what the include brought. Probe is already on GameManager, so its field is
// changed; Image is not, so it is added; "children" are added below the object. The object to
// patch may be given by bare name or by path.
TEST_F(ContentTest, PatchesChangeIncludedObjects) {
  content.Scene("S", R"({"objects": [{"include": "UI"}],
    "patches": [{"object": "GameManager", "tag": "GameController",
                 "components": [{"type": "Probe", "logUpdates": true}, {"type": "Image", "sprite": "rect"}],
                 "children": [{"name": "Extra"}]},
                {"object": "Canvas/Menu", "active": true}]})");
  Start("S", Register);
  ASSERT_TRUE(booted) << bootError;
  engine::GameObject* gm = eng->FindWithTag("GameController");
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->GetComponent<Probe>()->logUpdates);
  EXPECT_EQ(gm->GetComponent<engine::Image>()->sprite, "rect");
  EXPECT_NE(gm->Find("Extra"), nullptr);
  EXPECT_NE(eng->Find("Canvas/Menu"), nullptr);
}

// The same prefab is included twice with other values: n = 12 turns "Box$n" into Box12, and "$pos"
// becomes the whole array [0, -5]. Marks are filled before the fields are read, which is how "$n"
// can stand where an int is expected.
TEST_F(ContentTest, AnIncludeWithValuesFillsItsMarks) {
  // One prefab, many copies: "$n" takes the value as it is, "${n}" and "$n" inside a string its text.
  content.Prefab("Numbered", R"({"objects": [{"name": "Box$n", "position": "$pos",
    "components": [{"type": "Everything", "count": "$n", "items": ["${n}", "box $n of $n"]}]}]})");
  content.Scene("S", R"({"objects": [{"include": "Numbered", "with": {"n": 3, "pos": [10, 20]}},
    {"include": "Numbered", "with": {"n": 12, "pos": [0, -5]}}]})");
  Start("S", Register);
  ASSERT_TRUE(booted) << bootError;
  const engine::GameObject* twelve = eng->Find("Box12");
  ASSERT_NE(twelve, nullptr);
  EXPECT_FLOAT_EQ(twelve->localPosition().y, -5);
  const Everything& e = *twelve->GetComponent<Everything>();
  EXPECT_EQ(e.count, 12);
  // "${n}" gives the text "12" even though n is a number, so it fits a list of strings; a bare
  // "$n" would put the number 12 there.
  EXPECT_THAT(e.items, ElementsAre("12", "box 12 of 12"));
  EXPECT_EQ(eng->Find("Box3")->GetComponent<Everything>()->count, 3);

  // A value without a mark is an error rather than ignored, so a misspelt name in "with" is
  // noticed.
  content.Scene("Unused",
                R"({"objects": [{"include": "Numbered", "with": {"n": 1, "pos": [0, 0], "m": 2}}]})");
  EXPECT_THAT(eng->CheckScene("Unused"),
              HasSubstr("scenes/Unused.json: include 'Numbered': \"$m\" is used nowhere"));
  // "with" has to be an object of names and values; a list is refused.
  content.Scene("Shape", R"({"objects": [{"include": "Numbered", "with": [1]}]})");
  EXPECT_THAT(eng->CheckScene("Shape"), HasSubstr("with at most \"with\""));
}

// Each case is a scene with one mistake and the part of the message that must point to it. The
// scene is checked first, then loaded for real, which must leave the running scene alone.
TEST_F(ContentTest, ProblemsAreReportedWithFileObjectAndField) {
  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/S.json: object 'A': component 'Nope': unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
       "scenes/S.json: object 'A': component 'Probe': field 'colour': unknown field of 'Probe'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "Ghost"}]}]})",
       "field 'target': dangling reference: no object named 'Ghost'"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "target": "A/C"}]}]}]})",
       "object 'A/B': component 'Everything': field 'target': dangling reference: no object at 'A/C'"},
      {R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "B", "components": [{"type": "Everything", "target": "A"}]}]})",
       "'A' names 2 objects; use a path"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "probe": "A"}]}]})",
       "field 'probe': 'A' has no Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "copy": "Nothing"}]}]})",
       "field 'copy': dangling reference: no template named 'Nothing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "clip": "NOSE"}]}]})",
       "field 'clip': unknown clip 'NOSE'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "4"}]}]})",
       "field 'count': expected an int"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "items": ["a", 2]}]}]})",
       "field 'items[1]': expected a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": {"type": "Probe", "op": "Ping"}}]}]})",
       "field 'onClick.type': the target 'A' has no Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"type": "Probe", "op": "Pong"}]}]}]})",
       "field 'onClick[0].op': unknown operation 'Pong' of 'Probe'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": {"type": "Probe", "op": "Take", "arg": "x"}}]}]})",
       "field 'onClick.arg': Probe.Take takes an int"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": {"type": "Probe", "op": "Ping", "arg": 1}}]}]})",
       "Probe.Ping takes no argument"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "scenes/S.json: object 'A': unknown key 'colour'"},
      // A typo at the top is an error, never a scene that loads empty.
      {R"({"objcts": [{"name": "A"}]})", "scenes/S.json: unknown key 'objcts'"},
      {R"({"objects": [{"include": "Loop"}]})", "include of 'Loop' goes round in a circle"},
      {R"({"objects": [{"include": "Absent"}]})",
       "include 'Absent': content/prefabs/Absent.json: cannot be read"},
      {R"({"objects": [{"include": "Bad"}]})",
       "prefabs/Bad.json: object 'Broken': component 'Nope': unknown component type"},
      {R"({"objects": [)", "scenes/S.json: invalid JSON"},
      {R"({"objects": [], "patches": [{"object": "Ghost", "active": false}]})",
       "patch: no object named 'Ghost'"},
      // What a patch wrote is the scene's fault, and the scene is where the message sends the reader;
      // what the prefab wrote stays the prefab's.
      {R"({"objects": [{"include": "Held"}], "patches": [{"object": "H", "components": [{"type": "Everything", "count": "4"}]}]})",
       "scenes/S.json: object 'H': component 'Everything': field 'count': expected an int"},
      {R"({"objects": [{"include": "Held"}], "patches": [{"object": "H", "components": [{"type": "Probe"}, {"type": "Everything", "clip": "NOSE"}]}]})",
       "scenes/S.json: object 'H': component 'Everything': field 'clip': unknown clip 'NOSE'"},
      {R"({"objects": [{"include": "Held"}], "patches": [{"object": "H", "components": [{"type": "Nope"}]}]})",
       "scenes/S.json: object 'H': component 'Nope': unknown component type"},
      {R"({"objects": [{"include": "Held"}], "patches": [{"object": "H", "size": [1e7, 10]}]})",
       "scenes/S.json: object 'H': \"size\" must be"},
      {R"({"objects": [{"include": "Held"}], "patches": [{"object": "H", "colour": 1}]})",
       "scenes/S.json: object 'H': unknown key 'colour'"},
      {R"({"objects": [{"include": "HeldBadly"}], "patches": [{"object": "B", "components": [{"type": "Everything", "count": 2}]}]})",
       "prefabs/HeldBadly.json: object 'B': component 'Everything': field 'speed': expected a number"},
  };
  // Held is sound by itself, so any error in a scene using it comes from the patch. HeldBadly
  // carries its own mistake in "speed", which must still be blamed on the prefab when a patch
  // touches another field of the same component.
  content.Prefab("Held", R"({"objects": [{"name": "H", "components": [{"type": "Everything", "count": 1}]}]})");
  content.Prefab("HeldBadly",
                 R"({"objects": [{"name": "B", "components": [{"type": "Everything", "speed": "x"}]}]})");
  // Includes itself, the shortest circle there is; without the check, expanding it would not end.
  content.Prefab("Loop", R"({"objects": [{"include": "Loop"}]})");
  content.Prefab("Bad", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
  content.Scene("Good", R"({"objects": [{"name": "Ok"}]})");
  Start("Good", Register);
  ASSERT_TRUE(booted) << bootError;
  for (const Case& c : cases) {
    // The same file is overwritten for each case, so CheckScene has to read it anew and not answer
    // from an earlier reading.
    content.Scene("S", c.scene);
    EXPECT_THAT(eng->CheckScene("S"), HasSubstr(c.message)) << c.scene;
    // Loading a scene with problems builds nothing of it. One frame is run because a load is
    // carried out by the frame, not by LoadScene itself.
    eng->LoadScene("S");
    Frames(1);
    EXPECT_EQ(eng->activeSceneName(), "Good") << c.scene;
  }
  // The name of the active scene alone could hide a scene already torn down; its object must still
  // be there after all the refused loads.
  EXPECT_NE(eng->Find("Ok"), nullptr);
}

// Gives an empty string when times is zero or less. Nested content comes from two calls, one
// repeating the opening piece and one the closing piece equally often.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Content a broken tool or a hostile hand could write. Each is a clear message and the game goes on; none
// may throw, overflow the stack or take minutes, here or on the thread that reads scenes ahead at boot.
TEST_F(ContentTest, HostileContentIsAClearMessageNeverACrash) {
  struct Case {
    std::string scene;
    const char* message;
  };
  // Well-formed JSON with as many closings as openings, so the depth is the only thing to refuse.
  // The limit of 64 must stop it long before 10000 nested objects are walked.
  const std::string deepChildren =
      R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", 10000) + Repeat("]}", 10000) + "]}";
  // The same for depth inside a field's value, where no objects are nested: 100000 lists, each
  // holding the next.
  const std::string deepField =
      R"({"objects": [{"name": "A", "components": [{"type": "Everything", "items": )" +
      std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
  // 20001 objects, one more than the limit allows. The comma goes before each object but the
  // first.
  std::string crowd = R"({"objects": [)";
  for (int i = 0; i < 20001; ++i) crowd += std::string(i ? "," : "") + R"({"name": "O"})";
  crowd += "]}";
  // A list of n zeros: zeros(3) is "[0,0,0]". It needs n of at least 1.
  const auto zeros = [](int n) { return "[" + Repeat("0,", n - 1) + "0]"; };
  // The scenes are written as S0, S1 and so on by their place here, and some messages name S0, S10
  // or S11, so a case put in between would shift those. Among the numbers, 4294967299 is 2^32 + 3,
  // which would become 3 if cut to 32 bits, and 1e39 fits a double but not a float.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "scenes/S0.json: invalid JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": 4294967299}]}]})",
       "field 'count': expected an int from -2147483648 to 2147483647, found 4294967299"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1e39}]}]})",
       "field 'speed': expected a number within the range of a float"},
      {R"({"objects": [{"include": "UI"}], "patches": [{"object": "GameManager", "components": [{"type": 5}]}]})",
       "object 'Canvas/GameManager': a component needs a \"type\""},
      {R"({"objects": [], "templates": [{"name": 1}, {"name": 1}]})", "every object needs a \"name\""},
      {deepChildren, "nested more than 64 levels deep"},
      {deepField, "nested more than 64 levels deep"},
      {crowd, "the scene has more than 20000 objects"},
      {R"({"objects": [{"include": "F0"}]})", "the scene includes more than 256 prefabs"},
      {R"({"objects": [{"include": "D0", "with": {"A": "xx"}}]})",
       "its values make a string longer than 65536 bytes"},
      {R"({"objects": [{"include": "Marks", "with": {"V": )" + zeros(2000) + "}}]}",
       "scenes/S10.json: include 'Marks': the scene's includes and their values grow past 16 MB"},
      {R"({"objects": [)" + Repeat(R"({"include": "Big"},)", 99) + R"({"include": "Big"}]})",
       "scenes/S11.json: include 'Big': the scene's includes and their values grow past 16 MB"},
      {R"({"objects": [{"include": "/etc/passwd"}]})",
       "include '/etc/passwd': an absolute path leaves content/"},
      {R"({"objects": [{"include": "../scenes/Good"}]})", "include '../scenes/Good': '..' leaves content/"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "svg:/etc/x.svg"}]}]})",
       "field 'sprite': picture svg:/etc/x.svg: an absolute path leaves content/"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "svg:../../etc/passwd"}]}]})",
       "field 'sprite': picture svg:../../etc/passwd: '..' leaves content/"},
      {R"({"objects": [{"name": "A", "size": [1e7, 10]}]})", "\"size\" must be [w, h], each within ±100000"},
      {R"({"objects": [{"name": "A", "scale": [1, -1e6]}]})",
       "\"scale\" must be [x, y] or [x, y, z], each within ±1000"},
      {R"({"objects": [{"name": "A", "position": [0, 1e9]}]})", "each within ±1000000"},
  };
  // Nineteen small prefabs, each including the next twice: 2^18 objects if nothing stopped it.
  for (int i = 0; i < 19; ++i) {
    // F18 holds two plain objects and each one before it includes the next twice. F0 to F7 alone
    // stand for 1 + 2 + ... + 128 = 255 includes, so the limit of 256 is passed early in the
    // chain.
    const std::string next =
        i < 18 ? R"({"include": "F)" + std::to_string(i + 1) + R"("})" : R"({"name": "Leaf"})";
    content.Prefab("F" + std::to_string(i), R"({"objects": [)" + next + "," + next + "]}");
  }
  // Forty prefabs, each handing the next a value twice as long as its own.
  for (int i = 0; i < 40; ++i) {
    // "xx" is 2 bytes in D0, 4 in D1 and 65536 in D15, which is just allowed; the 131072 bytes
    // meant for D16 are refused. Forty includes stay under the limit of 256, so the length of the
    // string is what stops it.
    content.Prefab("D" + std::to_string(i), i < 39
                                                ? R"({"objects": [{"include": "D)" + std::to_string(i + 1) +
                                                      R"(", "with": {"A": "$A$A"}}]})"
                                                : R"({"objects": [{"name": "$A"}]})");
  }
  // Small files that copy a value a thousand times, or a prefab a hundred times: 32 MB expanded.
  const std::string holding = R"({"objects": [{"name": "M", "components": [{"type": "Everything", "items": )";
  // A thousand marks, each filled with 2000 zeros, make two million values from a small file.
  content.Prefab("Marks", holding + "[" + Repeat(R"("$V",)", 999) + R"("$V"]}]}]})");
  // The same two million by another road: 20000 zeros, included a hundred times. No single value
  // is copied here, so the size has to be counted over all the includes of a scene.
  content.Prefab("Big", holding + zeros(20000) + "}]}]}");
  content.Scene("Good", R"({"objects": [{"name": "Ok"}]})");
  // All of them are written before Start, or the reading ahead at boot would not find them.
  for (std::size_t i = 0; i < std::size(cases); ++i) content.Scene("S" + std::to_string(i), cases[i].scene);
  Start("Good", Register);  // the read-ahead thread meets every one of them
  ASSERT_TRUE(booted) << bootError;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].message);
    const std::string error = eng->CheckScene("S" + std::to_string(i));
    EXPECT_THAT(error, HasSubstr(cases[i].message));
    EXPECT_LT(error.size(), 1000u) << "a message quotes only a short piece of the bad value";
    // The refusal must hold for a real load too, not just for CheckScene.
    eng->LoadScene("S" + std::to_string(i));
    Frames(1);
    EXPECT_EQ(eng->activeSceneName(), "Good");
  }
}

// A clip catalog that fails with an error of its own when asked for a clip, as a damaged sound bank
// might: no check of the content foresees that.
class FailingClips : public engine::ClipCatalog {
 public:
  // Claims any name, so the check for unknown clips passes and the loader goes on to Clip, which
  // throws.
  bool Has(const std::string&) const override { return true; }
  engine::AudioClip Clip(const std::string& name) const override {
    throw std::runtime_error("the recipe of " + name + " is damaged");
  }
};

// Whatever goes wrong while a scene is read is a message naming the scene, and the game goes on: here
// or on the thread that reads scenes ahead at boot, where an escaping error would end the game.
TEST_F(ContentTest, AnErrorNoCheckForesawIsAMessageNeverACrash) {
  content.Scene("Good", R"({"objects": [{"name": "Ok"}]})");
  content.Scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "clip": "GETSE"}]}]})");
  // Replaces the clip catalog before Start, so the engine boots with the failing one. Good names
  // no clip and is not touched by it.
  clips = std::make_shared<FailingClips>();
  Start("Good", Register);
  ASSERT_TRUE(booted) << bootError;
  EXPECT_THAT(eng->CheckScene("S"), HasSubstr("scenes/S.json: cannot be loaded: the recipe of GETSE is damaged"));
  eng->LoadScene("S");
  Frames(1);
  EXPECT_EQ(eng->activeSceneName(), "Good");
}

// The value is 5000 times 12 bytes of UTF-8, 60000 in all, while the whole message must stay under
// 200 bytes. It starts with whole characters of the value and ends in "..." to show the cut.
TEST_F(ContentTest, ALongBadValueIsQuotedShortly) {
  content.Scene("Good", R"({"objects": []})");
  content.Scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": ")" +
                         Repeat("ペンギン", 5000) + R"("}]}]})");
  Start("Good", Register);
  const std::string error = eng->CheckScene("S");
  EXPECT_THAT(error, HasSubstr("field 'count': expected an int, found \"ペンギンペンギン"));
  EXPECT_THAT(error, ::testing::EndsWith("..."));
  EXPECT_LT(error.size(), 200u) << error;
}

// Both ends of the range, 0.001 and 0.5, are allowed. 1e-300 is above zero and still refused,
// since the steps to fill one frame would hardly end; the last case is a string that merely looks
// like a number.
TEST(GameConfig, FixedStepOutsideASaneRangeIsRefused) {
  struct Case {
    const char* step;
    bool boots;
  };
  const Case cases[] = {{"0.02", true}, {"0.001", true},  {"0.5", true},  {"1e-300", false},
                        {"0", false},   {"-0.02", false}, {"0.6", false}, {"\"0.02\"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Each case needs its own game.json in place before Boot, so the engine is set up by hand here
    // instead of through the fixture.
    TempContent content;
    content.Write("game.json", std::string(R"({"firstScene": "A", "fixedStep": )") + c.step + "}");
    content.Scene("A", R"({"objects": []})");
    engine::EngineConfig config;
    config.contentDir = content.content();
    config.dataDir = content.data();
    config.storage = std::make_shared<engine::MemoryStorage>();
    config.clips = std::make_shared<engine::TableClipCatalog>();
    engine::Engine engine(config);
    std::string error;
    EXPECT_EQ(engine.Boot(&error), c.boots) << error;
    if (c.boots) {
      engine.RunFrame();  // a frame ends
    } else {
      EXPECT_THAT(
          error, HasSubstr("content/game.json: \"fixedStep\" must be a number of seconds from 0.001 to 0.5"));
    }
  }
}

// A number, an empty string and a list holding a good name are all refused: the icon has to be one
// string that is not empty. ReadGameConfig is called directly, so no engine is booted.
TEST(GameConfig, TheIconMustNameASprite) {
  for (const char* icon : {"3", "\"\"", "[\"emoji:🐧\"]"}) {
    SCOPED_TRACE(icon);
    TempContent content;
    content.Write("game.json", std::string(R"({"firstScene": "A", "icon": )") + icon + "}");
    engine::GameConfig game;
    std::string error;
    EXPECT_FALSE(engine::ReadGameConfig(content.content(), game, error));
    EXPECT_THAT(error, HasSubstr("content/game.json: \"icon\" must name a sprite"));
  }
}

// Three mistakes in two objects: an unknown type, an unknown field and a dangling target. Reading
// goes on after each, and the messages are joined by line breaks with none at the end, so three of
// them make two breaks.
TEST_F(ContentTest, EveryProblemOfAFileIsReportedAtOnce) {
  content.Scene("Good", R"({"objects": []})");
  content.Scene("S",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "x": 1}]},
                                     {"name": "B", "components": [{"type": "Everything", "target": "C"}]}]})");
  Start("Good", Register);
  const std::string error = eng->CheckScene("S");
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

}  // namespace
}  // namespace enginetest
