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
};

std::vector<Event> ReadEvents(const fs::path& file) {
  std::vector<Event> events;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Event e;
    if (words >> e.kind >> e.object >> e.x >> e.y) events.push_back(e);
  }
  return events;
}

int Count(const std::vector<Event>& events, const std::string& kind, const std::string& object) {
  int n = 0;
  for (const Event& e : events) n += e.kind == kind && e.object == object;
  return n;
}

// The probe window is 360 x 640 points: half a canvas unit per point, canvas origin in its middle.
std::string Point(float canvasX, float canvasY) {
  return std::to_string(static_cast<int>(180 + canvasX / 2)) + " " + std::to_string(static_cast<int>(320 - canvasY / 2));
}

TEST(Window, ClickAndDragArriveAsPointerEventsOnTheirObjects) {
#ifndef SDL_WINDOW_PROBE
  GTEST_SKIP() << "the window probe is not built";
#else
  if (!OnPath("xvfb-run") || !OnPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path dir = fs::temp_directory_path() / ("pomrit-window-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path events = dir / "events.txt";
  const fs::path script = dir / "drive.sh";
  {
    std::ofstream s(script);
    s << "set -u\n"
      // Under the address sanitiser the X11 and D-Bus libraries SDL loads leak a few blocks at exit
      // that are not ours; the probe's own code is leak-checked by the screenshot tests.
      << "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy '" << SDL_WINDOW_PROBE << "' '" << (dir / "data").string() << "' > '"
      << events.string() << "' &\n"
      << "probe=$!\n"
      << "win=$(timeout 15 xdotool search --sync --name PomritProbe | head -n 1)\n"
      << "[ -n \"$win\" ] || { kill $probe; exit 3; }\n"
      << "sleep 0.5\n"
      // A click on the penguin.
      << "xdotool mousemove --window $win " << Point(-150, 200) << " click 1\n"
      << "sleep 0.3\n"
      // A drag of the fish, 100 units right and 120 up, in steps.
      << "xdotool mousemove --window $win " << Point(150, -200) << " mousedown 1\n"
      << "sleep 0.1\n"
      << "xdotool mousemove --window $win " << Point(170, -180) << "\n"
      << "sleep 0.1\n"
      << "xdotool mousemove --window $win " << Point(210, -130) << "\n"
      << "sleep 0.1\n"
      << "xdotool mousemove --window $win " << Point(250, -80) << "\n"
      << "sleep 0.1\n"
      << "xdotool mouseup 1\n"
      << "sleep 0.5\n"
      << "kill -TERM $probe\n"
      << "wait $probe\n";
  }
  const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' sh '" + script.string() + "' 2>'" +
                              (dir / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream errors(dir / "stderr.txt");
  const std::string stderrText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  ASSERT_EQ(status, 0) << stderrText;

  const std::vector<Event> got = ReadEvents(events);
  std::ostringstream seen;
  for (const Event& e : got) seen << e.kind << " " << e.object << " " << e.x << " " << e.y << "\n";
  SCOPED_TRACE(seen.str());

  // The click reaches the penguin exactly once (no imitation touch events), at the right place.
  EXPECT_EQ(Count(got, "down", "Target"), 1);
  EXPECT_EQ(Count(got, "click", "Target"), 1);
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
  fs::remove_all(dir);
#endif
}

}  // namespace
