// The real window under xvfb-run, driven by xdotool: what the player does arrives as pointer events on
// the objects under the pointer, once each, and a hidden window lets no game time pass.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Event {
  std::string kind, object;
  float x = 0, y = 0;
  double time = 0;
};

int Count(const std::vector<Event>& events, const std::string& kind, const std::string& object) {
  int n = 0;
  for (const Event& e : events) n += e.kind == kind && e.object == object;
  return n;
}

// The probe window is 360 x 640 points: half a canvas unit per point, canvas origin in its middle.
std::string Point(float canvasX, float canvasY) {
  return std::to_string(static_cast<int>(180 + canvasX / 2)) + " " +
         std::to_string(static_cast<int>(320 - canvasY / 2));
}

std::string Click(float x, float y) {
  return "xdotool mousemove --window $win " + Point(x, y) + " click 1\n";
}

class Window : public testing::Test {
 protected:
  void SetUp() override {
#ifndef SDL_WINDOW_PROBE
    GTEST_SKIP() << "the window probe is not built";
#endif
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    dir_ = fs::temp_directory_path() / ("pomrit-window-" + std::to_string(::getpid()) +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Opens the probe window in its own X server, runs the shell lines (with $win its window), closes it
  // and returns what the probe's objects received.
  std::vector<Event> Drive(const std::string& actions) {
    std::vector<Event> events;
#ifdef SDL_WINDOW_PROBE
    const fs::path log = dir_ / "events.txt";
    const fs::path script = dir_ / "drive.sh";
    std::ofstream(script)
        << "set -u\n"
        // Under the address sanitiser the X11 and D-Bus libraries SDL loads leak a few blocks at exit
        // that are not ours; the probe's own code is leak-checked by the screenshot tests.
        << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy '" << SDL_WINDOW_PROBE
        << "' '" << (dir_ / "data").string() << "' > '" << log.string() << "' &\n"
        << "probe=$!\n"
        // Clicks go out once the window is on screen and the game has had its first frame, not after
        // a guess at how long that takes: a click before it would land beside the window.
        << "win=$(timeout 15 xdotool search --sync --onlyvisible --name PomritProbe | head -n 1)\n"
        << "[ -n \"$win\" ] || { kill $probe; exit 3; }\n"
        << "n=0; until grep -q '^ready' '" << log.string() << "'; do\n"
        << "  n=$((n + 1)); [ $n -lt 300 ] || { kill $probe; exit 4; }; sleep 0.05\n"
        << "done\n"
        << actions << "sleep 0.5\n"
        << "kill -TERM $probe\n"
        << "wait $probe\n";
    const fs::path errors = dir_ / "stderr.txt";
    // xvfb-run -a looks for a free display from -n up; tests started together begin their search at
    // different numbers so that they don't race for the same one.
    static int run = 0;
    const int display = 100 + static_cast<int>((::getpid() * 7 + run++ * 131) % 3000);
    const std::string command = "xvfb-run -a -n " + std::to_string(display) +
                                " -s '-screen 0 1024x768x24' sh '" + script.string() + "' 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream errorStream(errors);
    const std::string errorText((std::istreambuf_iterator<char>(errorStream)),
                                std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << errorText;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      Event e;
      if (words >> e.kind >> e.object >> e.x >> e.y >> e.time && e.kind != "ready") events.push_back(e);
      seen_ << line << "\n";
    }
#else
    (void)actions;
#endif
    return events;
  }

  fs::path dir_;
  std::ostringstream seen_;
};

TEST_F(Window, ClickAndDragArriveAsPointerEventsOnTheirObjects) {
  const std::vector<Event> got = Drive(
      // A click on the penguin, then a drag of the fish 100 units right and 120 up, in steps.
      Click(-150, 200) + "sleep 0.3\n" + "xdotool mousemove --window $win " + Point(150, -200) +
      " mousedown 1\n" + "sleep 0.1\n" + "xdotool mousemove --window $win " + Point(170, -180) + "\n" +
      "sleep 0.1\n" + "xdotool mousemove --window $win " + Point(210, -130) + "\n" + "sleep 0.1\n" +
      "xdotool mousemove --window $win " + Point(250, -80) + "\n" + "sleep 0.1\n" + "xdotool mouseup 1\n" +
      // Then the window goes landscape, 800 x 600: the canvas is 600/1280 of a point per unit, centred
      // with bars left and right, and the penguin is clicked where it is drawn now.
      "sleep 0.2\n" + "xdotool windowsize --sync $win 800 600\n" + "sleep 0.3\n" +
      "xdotool mousemove --window $win 329 206 click 1\n");
  SCOPED_TRACE(seen_.str());

  // Each click reaches the penguin exactly once (no imitation touch events), at the right place.
  EXPECT_EQ(Count(got, "down", "Target"), 2);
  EXPECT_EQ(Count(got, "click", "Target"), 2);
  for (const Event& e : got) {
    if (e.object == "Target") {
      EXPECT_NEAR(e.x, -150, 4);
      EXPECT_NEAR(e.y, 200, 4);
    }
  }
  // The drag stays with the fish from start to end and ends where the pointer was let go.
  EXPECT_EQ(Count(got, "begin-drag", "Draggable"), 1);
  EXPECT_GE(Count(got, "drag", "Draggable"), 1);
  ASSERT_EQ(Count(got, "end-drag", "Draggable"), 1);
  for (const Event& e : got) {
    if (e.kind == "end-drag") {
      EXPECT_NEAR(e.x, 250, 4);
      EXPECT_NEAR(e.y, -80, 4);
    }
  }
  EXPECT_EQ(Count(got, "click", "Draggable"), 0);
}

TEST_F(Window, NoGameTimePassesWhileTheWindowIsHidden) {
  // Two clicks with the window unmapped for two seconds between them; the second click brings it back.
  // A window that opens without the focus (Xvfb has no window manager to give it) waits in the
  // background until the first click wakes it: the game then plays a moment before the window goes.
  const std::vector<Event> got =
      Drive(Click(-150, 200) + "sleep 0.3\n" + "xdotool windowunmap --sync $win\n" + "sleep 2\n" +
            "xdotool windowmap --sync $win\n" + Click(-150, 200));
  SCOPED_TRACE(seen_.str());
  std::vector<double> clicks;
  for (const Event& e : got) {
    if (e.kind == "click") clicks.push_back(e.time);
  }
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_LT(clicks[1] - clicks[0], 1.0);  // more than two seconds passed outside
  EXPECT_GT(clicks[1], clicks[0]);
}

}  // namespace
