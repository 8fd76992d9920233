// What a redraw costs on SDL's software renderer, the slowest the game meets: every scene in
// content/scenes, drawn again and again with every cache warm (as a frame in play is), each held at its
// busiest moment where it has one (stage nine's rain, stage twenty's sky full of fish, the clear scene
// with its opening done, the epilogue's walk) and otherwise a second after it loads. Goal: every scene
// under 8 ms, so 60 fps holds. The "drawn" counter is how many objects a redraw paints.
//
// POMRIT_DRAW_BENCH_PICTURES=DIR saves each scene's last redraw as DIR/SCENE.png.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register_components.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_session.h"
#include "stages/stage20.h"
#include "stages/stage9.h"

namespace {

constexpr int kFramesPerSecond = 60;

void Frames(engine::Engine& e, int count) {
  for (int i = 0; i < count; ++i) e.RunFrame();
}

// Brings a freshly loaded scene to the moment worth drawing.
using Moment = std::function<void(engine::Engine&)>;

// The long press lets 72 potatoes and 3 beetles fall for five seconds; two seconds in, they fill the
// screen from top to bottom.
void InTheRain(engine::Engine& e) {
  Frames(e, kFramesPerSecond);
  auto* stage = e.FindObjectOfType<pomrit::Stage9>();
  if (!stage) return;
  stage->PointerDown();
  Frames(e, 121 + 2 * kFramesPerSecond);
}

// A tap every third frame keeps about forty fish in flight, two seconds each.
void FullSky(engine::Engine& e) {
  Frames(e, 2);
  auto* stage = e.FindObjectOfType<pomrit::Stage20>();
  if (!stage) return;
  for (int frame = 0; frame < 130; ++frame) {
    stage->Pen_Score = 0;  // enough fish would end the stage
    if (frame % 3 == 0) stage->TapKan();
    e.RunFrame();
  }
}

Moment Settled(double seconds) {
  return [seconds](engine::Engine& e) { Frames(e, static_cast<int>(seconds * kFramesPerSecond)); };
}

Moment BusiestMoment(const std::string& scene) {
  if (scene == "GameScene9") return InTheRain;
  if (scene == "GameScene20") return FullSky;
  if (scene == "ClearScene") return Settled(5.0);  // the buttons and the bubble are up
  // The walk starts at six seconds; ten steps on, a stage picture is swelling past the penguin.
  if (scene == "GozituDanScene") return Settled(6.0 + 10.3);
  return Settled(1.0);
}

int DrawnObjects(const engine::Engine& e) {
  int n = 0;
  for (engine::GameObject* object : e.DrawList()) {
    const auto* image = object->GetComponent<engine::Image>();
    const auto* text = object->GetComponent<engine::Text>();
    n += (image && image->enabled()) || (text && text->enabled());
  }
  return n;
}

void Redraw(benchmark::State& state, const std::string& scene) {
  sdlfront::SdlSession session(SDL_INIT_VIDEO, "offscreen");
  const auto data = std::filesystem::temp_directory_path() / "pomrit-draw-bench";
  std::filesystem::create_directories(data);
  engine::EngineConfig config;
  config.contentDir = POMRIT_CONTENT_DIR;
  config.dataDir = data;
  auto e = std::make_unique<engine::Engine>(config);
  app::RegisterAllComponents(e->registry());
  std::string error;
  if (!session.ok() || !e->Boot(&error)) {
    state.SkipWithError(session.ok() ? error.c_str() : session.error().c_str());
    return;
  }
  e->LoadScene(scene);
  e->RunFrame();  // the load happens at the end of this frame
  if (e->activeSceneName() != scene) {
    state.SkipWithError(("the scene did not load: " + scene).c_str());
    return;
  }
  BusiestMoment(scene)(*e);
  sdlfront::OffscreenFrame frame(static_cast<int>(sdlfront::kCanvasWidth),
                                 static_cast<int>(sdlfront::kCanvasHeight));
  const sdlfront::Painter::Log quiet = [](const std::string&) {};
  sdlfront::Fonts fonts(sdlfront::FindFonts(e->Setting("font.text"), e->Setting("font.emoji")), quiet);
  sdlfront::Painter painter(frame.renderer(), fonts, config.contentDir, quiet);
  const sdlfront::Viewport viewport = sdlfront::FitCanvas(frame.width(), frame.height());
  for (int i = 0; i < 3; ++i) {  // warm every cache
    painter.BeginFrame(viewport);
    sdlfront::DrawScene(*e, painter);
    SDL_RenderPresent(frame.renderer());
  }
  for (auto _ : state) {
    painter.BeginFrame(viewport);
    sdlfront::DrawScene(*e, painter);
    SDL_RenderPresent(frame.renderer());
  }
  state.counters["drawn"] = DrawnObjects(*e);
  if (const char* folder = std::getenv("POMRIT_DRAW_BENCH_PICTURES")) {
    const std::filesystem::path file = std::filesystem::path(folder) / (scene + ".png");
    if (!frame.SavePng(file, &error)) state.SkipWithError(error.c_str());
  }
  e.reset();
  std::filesystem::remove_all(data);
}

std::vector<std::string> Scenes() {
  std::vector<std::string> names;
  const std::filesystem::path folder = std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::string& scene : Scenes()) {
    benchmark::RegisterBenchmark(("Redraw/" + scene).c_str(), Redraw, scene)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
