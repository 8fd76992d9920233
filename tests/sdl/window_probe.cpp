// A window with two objects that print every pointer event they receive, one line each:
//   KIND OBJECT X Y TIME   (KIND: down, up, click, begin-drag, drag, end-drag; X Y in canvas units;
//                           TIME the game time in seconds)
// and "ready OBJECT 0 0 TIME" when the object starts, on the game's first frame: from then on the
// game reads every event the window gets.
// The window test drives it with xdotool under xvfb-run. It quits on SIGTERM or after 20 seconds.
// Usage: sdl_window_probe DATA_DIR [FIRST_FRAME.png]

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "platform/sdl/sdl_front.h"
#include "platform/posix/posix_storage.h"

namespace {

class Probe : public engine::Component {
 public:
  void Start() override { Print("ready", engine::PointerEventData{}); }
  void OnPointerDown(const engine::PointerEventData& e) override { Print("down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Print("up", e); }
  void OnPointerClick(const engine::PointerEventData& e) override { Print("click", e); }
  void OnBeginDrag(const engine::PointerEventData& e) override { Print("begin-drag", e); }
  void OnDrag(const engine::PointerEventData& e) override { Print("drag", e); }
  void OnEndDrag(const engine::PointerEventData& e) override { Print("end-drag", e); }

 private:
  void Print(const char* kind, const engine::PointerEventData& e) {
    std::printf("%s %s %.1f %.1f %.3f\n", kind, gameObject().name().c_str(), e.position.x, e.position.y,
                engine().time().time());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::EngineConfig config;
  config.contentDir = std::filesystem::path(POMRIT_TEST_DATA_DIR) / "probe";
  config.dataDir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "pomrit-probe";
  config.storage = std::make_shared<posix::PosixStorage>();
  sdlfront::WindowOptions options;
  options.width = 360;
  options.height = 640;
  options.quitAfterSeconds = 20;
  options.title = "PomritProbe";
  if (argc > 2) options.capture = argv[2];
  return sdlfront::RunWindowed(
      config, [](engine::Engine& e) { e.registry().Add<Probe>("Probe"); }, options);
}
