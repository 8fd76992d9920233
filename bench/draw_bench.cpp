// What a redraw costs on SDL's software renderer, the slowest the game meets: stage select, stage
// three and the title, drawn again and again with every cache warm (as a frame in play is). Goal: every
// scene under 8 ms, so 60 fps holds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/register_components.h"
#include "engine/engine.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_session.h"

namespace {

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
  for (int i = 0; i < 30; ++i) e->RunFrame();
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
  e.reset();
  std::filesystem::remove_all(data);
}

BENCHMARK_CAPTURE(Redraw, StageSelect, std::string("StageSelect"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, GameScene3, std::string("GameScene3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, TitleScene, std::string("TitleScene"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
