/*
 * Plays short scripts through the Driver against a fake game and checks the exit code, the
 * transcript, the frame count and the pointer calls. A test prepares the game inside a Session,
 * Play wires the game's sink to the transcript and runs the script, and the results are left in
 * the same Session. The fake's clock moves only with its frames, so a time in a transcript is a
 * frame number over 60.
 */
#include "app/driver.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

// A game of named objects on a frame counter; events can be scheduled for a given frame.
class FakeGame final : public GamePort {
 public:
  struct Object {
    Vec3 centre;
    ObjectState state;
  };

  // Play sets it before the driver starts; RunFrame, Call and SetPref write through it.
  TraceSink sink;
  long long frame = 0;
  std::string scene = "TitleScene";
  std::map<std::string, Object> objects;                                    // by name
  std::multimap<long long, std::pair<std::string, std::string>> scheduled;  // frame -> event
  std::vector<std::string> pointer;                                         // "down@F x,y" ...
  std::map<std::string, int> prefs;
  bool throwOnCall = false;

  double Time() const override { return static_cast<double>(frame) / 60.0; }
  int Fps() const override { return 60; }
  // The counter goes up before the events go out, so an event scheduled for frame 30 is stamped 30
  // / 60 = 0.500, and one for frame 0 never comes.
  void RunFrame() override {
    ++frame;
    auto [first, last] = scheduled.equal_range(frame);
    for (auto it = first; it != last; ++it) sink(it->second.first, it->second.second);
  }
  std::string ActiveScene() const override { return scene; }
  // The active scene changes at once, but its trace line waits for the next frame. An unknown name
  // changes nothing and comes back as an error text; an empty text means success.
  std::string LoadScene(const std::string& name) override {
    if (name == "Nowhere") return "no scene named 'Nowhere'";
    scheduled.emplace(frame + 1, std::pair{"scene", name});
    scene = name;
    return {};
  }
  // Takes the last name of a path, or the tag, and compares it with the object names. A path finds
  // inactive objects too, a tag just active ones. The id is the place in the map counted from 1,
  // so it holds until an object is added or removed.
  Resolution Resolve(const Selector& s) override {
    const std::string key = s.kind == Selector::Kind::Path ? s.names.back() : s.tag;
    std::uint64_t id = 1;
    for (const auto& [name, object] : objects) {
      if (name == key && (s.kind == Selector::Kind::Path || object.state.active)) return {ObjectId{id}, {}};
      ++id;
    }
    return {std::nullopt, "nothing called " + key};
  }
  // Steps id - 1 places from the start, so the id has to come from Resolve on the same, unchanged
  // map.
  const Object* ById(ObjectId id) const {
    auto it = objects.begin();
    std::advance(it, static_cast<long>(id.value - 1));
    return &it->second;
  }
  std::optional<Vec3> ScreenCentre(ObjectId id) override { return ById(id)->centre; }
  std::optional<ObjectState> State(ObjectId id) override { return ById(id)->state; }
  void Record(const char* what, double x, double y) {
    pointer.push_back(std::string(what) + "@" + std::to_string(frame) + " " + std::to_string(int(x)) + "," +
                      std::to_string(int(y)));
  }
  void PointerDown(double x, double y) override { Record("down", x, y); }
  void PointerMove(double x, double y) override { Record("move", x, y); }
  void PointerUp(double x, double y) override { Record("up", x, y); }
  // Knows one type, GameManager, and answers a call with a log line such as SetITEMS(x) or
  // GameClear(). The target object is ignored.
  std::string Call(std::optional<ObjectId>, const std::string& type, const std::string& op,
                   const std::optional<std::string>& arg) override {
    if (throwOnCall) throw std::runtime_error("boom");
    if (type != "GameManager") return "no component of type " + type;
    sink("log", op + "(" + arg.value_or("") + ")");
    return {};
  }
  void SetPref(const std::string& key, int value) override {
    prefs[key] = value;
    sink("pref", key + " " + std::to_string(value));
  }
  // Keeps a key never stored apart from a stored 0, a difference that the driver's failure message
  // shows.
  std::optional<int> Pref(const std::string& key) const override {
    auto it = prefs.find(key);
    return it == prefs.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void SetNetwork(bool) override {}
  std::string Screenshot(const std::string&) override { return "screenshots need the SDL front end"; }
};

struct Session {
  int exit = -1;
  std::string transcript;
  std::string errors;
  FakeGame game;
};

void Play(Session& run, const std::string& text) {
  std::ostringstream out, err;
  Transcript transcript(out);
  run.game.sink = TranscriptSink(transcript, run.game);
  NoAdPort ads;
  Driver driver(run.game, ads, transcript, err);
  run.exit = driver.Run(ParseScript(text));
  run.transcript = out.str();
  run.errors = err.str();
}

FakeGame::Object At(double x, double y, bool active = true) {
  FakeGame::Object o;
  o.centre = {x, y, 0};
  o.state.active = active;
  return o;
}

TEST(Driver, TimeAdvancesOnlyAsTheScriptSays) {
  Session run;
  run.game.scheduled.emplace(30, std::pair{"sound", "GameManager GETSE 0.300"});
  // 30 frames for half a second and 3 more make 33; the call runs no frame, so its line and the
  // end are both at 33 / 60 = 0.550.
  Play(run, "wait 0.5\nframes 3\ncall GameManager.GameClear\n");
  EXPECT_EQ(run.exit, kExitOk) << run.errors;
  EXPECT_EQ(run.game.frame, 33);
  EXPECT_EQ(run.transcript,
            "0.500 sound GameManager GETSE 0.300\n"
            "0.550 log GameClear()\n"
            "0.550 end\n");
}

TEST(Driver, UntilStopsAtTheLineAndSeesWhatThePreviousCommandCaused) {
  Session run;
  run.game.objects["Start"] = At(0, -200);
  run.game.scheduled.emplace(2, std::pair{"sound", "GameMainManager ButtonSE 0.200"});
  run.game.scheduled.emplace(32, std::pair{"scene", "StageSelect"});
  // The tap runs two frames and so brings the sound itself; the first until must look back over
  // that command and not wait. The second waits 30 frames more for the scene.
  Play(run, "tap Start\nuntil \"sound GameMainManager\"\nuntil \"scene Stage\" 1\n");
  EXPECT_EQ(run.exit, kExitOk) << run.errors;
  EXPECT_EQ(run.game.frame, 32);  // no frame runs past the awaited line

  Session late;
  // One second is 60 frames, so a line due on frame 61 comes one frame too late; the wait after it
  // never runs and no end line is written.
  late.game.scheduled.emplace(61, std::pair{"scene", "StageSelect"});
  Play(late, "until \"scene StageSelect\" 1\nwait 1\n");
  EXPECT_EQ(late.exit, kExitExpectFailed);
  EXPECT_EQ(late.game.frame, 60);
  EXPECT_NE(late.transcript.find("1.000 fail line 1: until \"scene StageSelect\" 1: found no such line"),
            std::string::npos)
      << late.transcript;
  EXPECT_EQ(late.transcript.find("end"), std::string::npos);
}

TEST(Driver, UntilDoesNotMatchLinesFromBeforeThePreviousCommand) {
  Session run;
  run.game.scheduled.emplace(1, std::pair{"log", "hello"});
  // The log line belongs to the first command; until looks back over the second one alone, then
  // waits its 0.1 s in vain.
  Play(run, "frames 1\nframes 1\nuntil log 0.1\n");
  EXPECT_EQ(run.exit, kExitExpectFailed) << run.transcript;
}

TEST(Driver, PointerGesturesRunTheirFrames) {
  Session run;
  run.game.objects["Icon"] = At(-240, -450);
  run.game.objects["Safe"] = At(60, 150);
  Play(run, "tap Icon\npress Icon 0.5\ndrag Icon Safe\ndown 1 2\nmove 3 4\nup 5 6\n");
  ASSERT_EQ(run.exit, kExitOk) << run.errors;
  const auto& p = run.game.pointer;
  // Two calls each for tap and press, a down, twelve moves and an up for the drag, and one for
  // each single command. A gesture runs one more frame after its up, so the press begins at frame
  // 2 and the drag at 33.
  ASSERT_EQ(p.size(), 2u + 2u + 14u + 3u);
  EXPECT_EQ(p[0], "down@0 -240,-450");
  EXPECT_EQ(p[1], "up@1 -240,-450");
  EXPECT_EQ(p[2], "down@2 -240,-450");
  EXPECT_EQ(p[3], "up@32 -240,-450");  // held for 0.5 s
  EXPECT_EQ(p[4], "down@33 -240,-450");
  EXPECT_EQ(p[5], "move@34 -215,-400");  // twelve steps over 0.2 s
  EXPECT_EQ(p[16], "move@45 60,150");
  EXPECT_EQ(p[17], "up@46 60,150");
  EXPECT_EQ(p[18], "down@47 1,2");
  EXPECT_EQ(run.game.frame, 50);

  // Onto a point closer than the drag threshold: out past it first, still twelve moves, ending there.
  Session close;
  close.game.objects["Icon"] = At(0, 0);
  close.game.objects["Near"] = At(4, 0);
  Play(close, "drag Icon Near\n");
  ASSERT_EQ(close.exit, kExitOk) << close.errors;
  ASSERT_EQ(close.game.pointer.size(), 14u);
  EXPECT_EQ(close.game.pointer[1], "move@1 15,0");
  EXPECT_EQ(close.game.pointer[12], "move@12 4,0");
  EXPECT_EQ(close.game.pointer[13], "up@13 4,0");
}

TEST(Driver, FailedExpectationsWriteAFailLineAndStop) {
  struct Case {
    std::string script;
    std::string fail;
  };
  // A path finds the switched-off object and reports its state, while a tag looks among active
  // objects alone, hence two different findings for Hidden.
  const Case cases[] = {
      {"expect scene StageSelect", "fail line 1: expect scene StageSelect: found scene TitleScene"},
      {"expect pref CLEAR 4", "fail line 1: expect pref CLEAR 4: found CLEAR never stored (reads 0)"},
      {"set-pref CLEAR 3\nexpect pref CLEAR 4", "fail line 2: expect pref CLEAR 4: found CLEAR 3"},
      {"expect log \"GameClear()\"", "fail line 1: expect log \"GameClear()\": found no such log line"},
      {"expect active Hidden true", "fail line 1: expect active Hidden true: found active=false"},
      {"expect active tag:Hidden true", "fail line 1: expect active tag:Hidden true: found no active object"},
  };
  for (const auto& k : cases) {
    Session run;
    run.game.objects["Hidden"] = At(0, 0, false);
    Play(run, k.script + "\nframes 5\n");
    EXPECT_EQ(run.exit, kExitExpectFailed) << k.script;
    EXPECT_NE(run.transcript.find("0.000 " + k.fail + "\n"), std::string::npos) << run.transcript;
    EXPECT_EQ(run.game.frame, 0) << k.script;
  }
}

TEST(Driver, PassingExpectations) {
  Session run;
  run.game.objects["Hidden"] = At(0, 0, false);
  // INTER was never stored and reads as 0. No active object answers to the tag Hidden, which
  // counts as false. The goto runs one frame, giving the scene line at 1 / 60 = 0.017.
  Play(run,
       "expect scene TitleScene\nexpect pref INTER 0\nset-pref CLEAR 4\nexpect pref CLEAR 4\n"
       "call GameManager.SetITEMS x\nexpect log \"SetITEMS(x)\"\n"
       "expect active Hidden false\nexpect active tag:Hidden false\n"
       "goto GameScene4\nexpect scene GameScene4\n");
  EXPECT_EQ(run.exit, kExitOk) << run.errors << run.transcript;
  EXPECT_NE(run.transcript.find("0.017 scene GameScene4\n"), std::string::npos);
}

TEST(Driver, ScriptErrorsNameTheLineAndNeverCrash) {
  struct Case {
    std::string script;
    std::string error;
  };
  // A path that names no object is an error in the script even when false is expected, unlike a
  // tag with no active object.
  const Case cases[] = {
      {"wait 1\nteleport X", "line 2: unknown command 'teleport'"},
      {"frames 1\ntap Missing", "line 2: nothing called Missing"},
      {"print Missing", "line 1: nothing called Missing"},
      {"expect active Missing false", "line 1: nothing called Missing"},
      {"goto Nowhere", "line 1: no scene named 'Nowhere'"},
      {"call Unknown.Op", "line 1: no component of type Unknown"},
      {"ad reward", "line 1: ad SDK not available"},
      {"screenshot a.png", "line 1: screenshots need the SDL front end"},
  };
  for (const auto& k : cases) {
    Session run;
    Play(run, k.script);
    EXPECT_EQ(run.exit, kExitScriptError) << k.script;
    EXPECT_EQ(run.errors.rfind(k.error, 0), 0u) << run.errors;
  }

  Session throwing;
  // An exception from the game ends the run like a script error, naming the line that was being
  // played.
  throwing.game.throwOnCall = true;
  Play(throwing, "call GameManager.GameClear");
  EXPECT_EQ(throwing.exit, kExitScriptError);
  EXPECT_NE(throwing.errors.find("line 1: the game failed: boom"), std::string::npos);
}

TEST(Driver, PrintWritesAStateLine) {
  Session run;
  FakeGame::Object o = At(0, 0);
  o.state.position = {-240, -450, 0};
  o.state.scale = {0.5, 0.5, 1};
  o.state.rotation = {0, 0, -15.25};
  o.state.alpha = 0.25;
  o.state.interactable = false;
  run.game.objects["Icon"] = o;
  FakeGame::Object panel = At(0, 0, true);
  panel.state.shown = true;
  run.game.objects["Menu"] = panel;
  // Optional parts are printed where they are set: interactable for Icon, shown for Menu. The rest
  // of Menu's line comes from the defaults, with scale and alpha at 1.
  Play(run, "print Icon\nprint Menu");
  ASSERT_EQ(run.exit, kExitOk) << run.errors;
  EXPECT_EQ(run.transcript,
            "0.000 state Icon active=1 pos=-240.000,-450.000,0.000 scale=0.500,0.500,1.000 "
            "rot=0.000,0.000,-15.250 alpha=0.250 interactable=0\n"
            "0.000 state Menu active=1 pos=0.000,0.000,0.000 scale=1.000,1.000,1.000 rot=0.000,0.000,0.000 "
            "alpha=1.000 shown=1\n"
            "0.000 end\n");
}

}  // namespace
}  // namespace app
