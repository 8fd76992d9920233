// The words the player reads come from one table per language: a Text that names a key shows the
// words of the language being played, changes with it at once (hidden ones and copies too), and a key
// that some table lacks is refused when the content is read.

#include <gmock/gmock.h>

#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::HasSubstr;

class Spawner : public engine::Component {
 public:
  engine::Template copy;
};

void Register(engine::ComponentRegistry& registry) {
  registry.Add<Spawner>("Spawner").Field("copy", &Spawner::copy);
}

class TextTest : public EngineTest {
 protected:
  void Tables(const std::string& ja, const std::string& en) {
    std::filesystem::create_directories(content.content() / "text");
    content.Write("text/ja.json", ja);
    content.Write("text/en.json", en);
  }
  std::string Words(const std::string& path) {
    return eng->FindIncludingInactive(path)->GetComponent<engine::Text>()->text;
  }
};

TEST_F(TextTest, TextsShowTheLanguagePlayedAndSwitchAtOnce) {
  Tables(R"({"start": "スタート", "back": "もどる"})", R"({"start": "Start", "back": "Back"})");
  content.Scene("S", R"({"objects": [
      {"name": "Shown", "components": [{"type": "Text", "key": "start"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Text", "key": "back"}]},
      {"name": "Plain", "components": [{"type": "Text", "text": "119"}]},
      {"name": "Spawner", "components": [{"type": "Spawner", "copy": "Card"}]}],
    "templates": [{"name": "Card", "components": [{"type": "Text", "key": "back"}]}]})");
  Start("S", Register);
  ASSERT_TRUE(booted) << bootError;
  EXPECT_EQ(eng->language(), "ja");
  EXPECT_EQ(Words("Shown"), "スタート");

  ASSERT_TRUE(eng->SetLanguage("en"));
  EXPECT_EQ(Words("Shown"), "Start");
  EXPECT_EQ(Words("Hidden"), "Back");
  EXPECT_EQ(Words("Plain"), "119") << "a text without a key is the same in every language";
  // A copy made later, and a key a script sets, are in the language played.
  engine::GameObject* copy = eng->Instantiate(eng->Find("Spawner")->GetComponent<Spawner>()->copy, *eng->Find("Spawner"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<engine::Text>()->text, "Back");
  eng->FindIncludingInactive("Plain")->GetComponent<engine::Text>()->Say("start");
  EXPECT_EQ(Words("Plain"), "Start");

  EXPECT_FALSE(eng->SetLanguage("fr"));
  EXPECT_EQ(eng->language(), "en");
  EXPECT_EQ(Words("Shown"), "Start");
}

TEST_F(TextTest, AnUnknownKeyIsALoadErrorNamingFileObjectAndField) {
  Tables(R"({"start": "スタート"})", R"({"start": "Start"})");
  content.Scene("S", R"({"objects": [{"name": "Ok"}]})");
  content.Scene("Bad", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Label", "components": [{"type": "Text", "key": "strat"}]}]}]})");
  Start("S");
  ASSERT_TRUE(booted) << bootError;
  EXPECT_THAT(eng->CheckScene("Bad"),
              HasSubstr("scenes/Bad.json: object 'Canvas/Label': component 'Text': field 'key': unknown text key"));
}

TEST_F(TextTest, AKeyMissingFromOneLanguageStopsTheGameFromStarting) {
  Tables(R"({"start": "スタート", "back": "もどる"})", R"({"start": "Start"})");
  content.Scene("S", R"({"objects": [{"name": "Ok"}]})");
  Start("S");
  EXPECT_FALSE(booted);
  EXPECT_THAT(bootError, HasSubstr("text/en.json: key 'back' is missing"));
}

}  // namespace
}  // namespace enginetest
