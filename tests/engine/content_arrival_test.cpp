// Content in parts (the browser's page): a scene whose part has not arrived waits while the scene shown
// runs on, and is built in the frame after it has; the later part's pack is unpacked whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_arrival.h"
#include "engine/content/content_pack.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

// Lets a test play the download by hand through now. Scenes in first are held in any state, B and
// C only once now is Arrived, so Holds answers alike for Arriving and Failed.
class Parts : public engine::ContentArrival {
 public:
  std::set<std::string, std::less<>> first{"A", "A2"};
  State now = State::Arriving;
  bool Holds(std::string_view scene) const override { return now == State::Arrived || first.count(scene); }
  State state() const override { return now; }
  void Retry() override {}
};

class ContentArrivalTest : public EngineTest {
 protected:
  std::shared_ptr<Parts> parts = std::make_shared<Parts>();
  void SetUp() override {
    for (const char* name : {"A", "A2", "B", "C"}) content.Scene(name, R"({"objects": [{"name": "o"}]})");
    // The test keeps its own pointer to the same Parts, so setting parts->now later changes what
    // the engine is told.
    arrival = parts;
    Start("A");
    ASSERT_TRUE(booted) << bootError;
  }
};

TEST_F(ContentArrivalTest, ASceneNotArrivedWaitsThenLoadsTheFrameAfterItArrives) {
  for (const bool fromOutside : {false, true}) {  // the game's own load and a test script's goto
    SCOPED_TRACE(fromOutside ? "LoadSceneLast" : "LoadScene");
    // The second round inherits Arrived and scene C from the first. Going back to Arriving and
    // loading A, which the first part holds, restores the start; the trace is emptied afterwards
    // so the last check sees only what follows.
    parts->now = engine::ContentArrival::State::Arriving;
    eng->LoadScene("A");
    Frames(1);
    trace.lines.clear();
    const auto load = [&](const std::string& name) { fromOutside ? eng->LoadSceneLast(name) : eng->LoadScene(name); };
    load("B");
    Frames(3);
    EXPECT_EQ(eng->activeSceneName(), "A");
    EXPECT_TRUE(eng->sceneWaiting());
    EXPECT_TRUE(eng->loadPending());
    // Asked again meanwhile, the later scene is the one that waits, as with any second request.
    load("C");
    Frames(1);
    // A failure must keep the request: C is not asked for again below, so it can load on Arrived
    // only if it went on waiting.
    parts->now = engine::ContentArrival::State::Failed;
    Frames(2);
    EXPECT_EQ(eng->activeSceneName(), "A") << "a failed download builds nothing";
    EXPECT_TRUE(eng->sceneWaiting());
    parts->now = engine::ContentArrival::State::Arrived;
    Frames(1);
    EXPECT_EQ(eng->activeSceneName(), "C");
    EXPECT_FALSE(eng->sceneWaiting());
    EXPECT_FALSE(eng->loadPending());
    // One line, for C alone: B was replaced while it waited and was not built on the way.
    EXPECT_EQ(trace.OfKind("scene"), (std::vector<std::string>{"scene C"}));
  }
}

TEST_F(ContentArrivalTest, TheFirstPartsScenesLoadAtOnceWhileTheRestArrives) {
  eng->LoadScene("A2");
  Frames(1);
  EXPECT_EQ(eng->activeSceneName(), "A2");
  EXPECT_FALSE(eng->sceneWaiting());
}

// Writes a header line, a "size path" line for each file, a blank line, then the bodies with
// nothing between them, so only the sizes tell where one ends. One file "a" holding "{}" gives
// "pomrit-pack 1\n2 a\n\n{}". Nothing is checked, which lets the tests below pack bad paths.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string list = "pomrit-pack 1\n", bodies;
  for (const auto& [path, body] : files) {
    list += std::to_string(body.size()) + " " + path + "\n";
    bodies += body;
  }
  return list + "\n" + bodies;
}

// Binary mode keeps line ends as they are. A missing file also reads as "", so the empty file
// below is checked for existence instead.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContentPack, UnpacksEveryFileWithItsExactBytes) {
  TempContent dir;
  // The length is given because the body starts with a zero byte; the 20 counts the literal's
  // closing zero too. The blank line and the header inside it would mislead an unpacker that
  // searched for marks instead of counting bytes.
  const std::string binary("\0\n\xff\n\npomrit-pack 1\n", 20);
  const std::string pack = Pack({{"scenes/B.json", "{}"}, {"emoji/1F41F.svg", binary}, {"empty.txt", ""}});
  EXPECT_EQ(engine::UnpackContent(pack, dir.content()), "");
  EXPECT_EQ(Read(dir.content() / "scenes/B.json"), "{}");
  EXPECT_EQ(Read(dir.content() / "emoji/1F41F.svg"), binary);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.content() / "empty.txt"));
}

TEST(ContentPack, ADamagedPackWritesNothing) {
  // The cuts below fall inside this pack: 20 bytes end after "15 sce" in the first list line, and
  // dropping 3 bytes leaves "<sv" of the last file.
  const std::string good = Pack({{"scenes/B.json", "{\"objects\": []}"}, {"art/x.svg", "<svg/>"}});
  const struct {
    const char* what;
    std::string pack;
  } cases[] = {
      {"not a pack", "PK\x03\x04" + good.substr(4)},
      {"empty", ""},
      {"cut inside the list", good.substr(0, 20)},
      {"cut inside the files", good.substr(0, good.size() - 3)},
      {"longer than its files", good + "x"},
      {"a size that is no number", "pomrit-pack 1\nten scenes/B.json\n\n0123456789"},
      {"a line without a path", "pomrit-pack 1\n2\n\n{}"},
      {"a size past the end", "pomrit-pack 1\n99999999999999999999999 scenes/B.json\n\n{}"},
      {"a path up out of the folder", Pack({{"scenes/B.json", "{}"}, {"../escaped.json", "{}"}})},
      {"a path from the root", Pack({{"/tmp/escaped.json", "{}"}})},
      {"an empty name in a path", Pack({{"scenes//B.json", "{}"}})},
      {"a dot name in a path", Pack({{"scenes/./B.json", "{}"}})},
      {"a folder for a name", Pack({{"scenes/", ""}})},
  };
  // The case with "../escaped.json" lists a good scenes/B.json first, so it passes only if all
  // paths are checked before the first file is written.
  for (const auto& c : cases) {
    TempContent dir;
    EXPECT_NE(engine::UnpackContent(c.pack, dir.content()), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.content() / "scenes" / "B.json")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.content() / "art")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.content().parent_path() / "escaped.json")) << c.what;
  }
}

}  // namespace
}  // namespace enginetest
