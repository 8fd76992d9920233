// What a redraw costs on SDL's software renderer, the slowest the game meets: every scene in
// content/scenes, drawn again and again with every cache warm (as a frame in play is), each held at its
// busiest moment where it has one (stage nine's rain, stage twenty's sky full of fish, the clear scene
// with its opening done, the epilogue's walk) and otherwise a second after it loads. A moment in motion
// goes on between redraws (one game frame each, not timed), so what a redraw costs is what a frame of
// it costs in play, and a cache that only a still picture would hit shows no gain. Goal: every scene
// under 8 ms, so 60 fps holds. The "drawn" counter is how many objects a redraw paints. Stage twenty is
// also drawn growing its penguin (Redraw/GameScene20/growing).
//
// FirstDraw/SCENE times a scene's first frame as the window draws it after a scene change: its pictures
// asked for and the frame drawn with none of the scene in the painter's caches (the fonts are open, as
// they are from the start). Redraw/TitleScene/fading is a frame halfway through the fader's cover.
//
// POMRIT_DRAW_BENCH_PICTURES=DIR saves each scene's first timed redraw (the moment itself) as
// DIR/SCENE.png, to compare the pictures of two builds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/scene_fader.h"
#include "platform/posix/posix_storage.h"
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

// The moment worth drawing: `reach` brings a freshly loaded scene to it; `step`, for a moment in
// motion, plays one more frame of it, and after `steps` of them the moment is reached again from a
// fresh load (0: it goes on as long as it is stepped).
struct Moment {
  std::function<void(engine::Engine&)> reach;
  std::function<void(engine::Engine&)> step;
  int steps = 0;
};

// The long press lets 72 potatoes and 3 beetles fall for five seconds. The rain is thickest a second
// in: from 50 to 110 frames after it starts, 45 to 66 potatoes are on the screen at once.
void InTheRain(engine::Engine& e) {
  Frames(e, kFramesPerSecond);
  auto* stage = e.FindObjectOfType<pomrit::Stage9>();
  if (!stage) return;
  stage->PointerDown();
  Frames(e, 121 + 50);
}

// A tap every third frame keeps about forty fish in flight, two seconds each.
void TapAndPlay(engine::Engine& e, int frame) {
  auto* stage = e.FindObjectOfType<pomrit::Stage20>();
  if (!stage) return;
  stage->Pen_Score = 0;  // enough fish would end the stage
  if (frame % 3 == 0) stage->TapKan();
  e.RunFrame();
}

void FullSky(engine::Engine& e) {
  Frames(e, 2);
  for (int frame = 0; frame < 130; ++frame) TapAndPlay(e, frame);
}

// Played as the player plays it: every tenth fish grows the penguin a tenth, from its size to three
// times it, so its picture is rasterised again at every step of size it passes (aside, on another
// thread, while the step before stands in). Ten seconds of it, then again from the start.
Moment Growing() {
  return {[](engine::Engine& e) { Frames(e, 2); },
          [frame = 0](engine::Engine& e) mutable {
            auto* stage = e.FindObjectOfType<pomrit::Stage20>();
            if (stage && frame++ % 3 == 0) stage->TapKan();
            e.RunFrame();
          },
          600};
}

std::function<void(engine::Engine&)> Settled(double seconds) {
  return [seconds](engine::Engine& e) { Frames(e, static_cast<int>(seconds * kFramesPerSecond)); };
}

// The title a second in, then the fader asked for the stage select and a third of a second of its
// cover played: the cover half drawn over the title.
Moment Fading() {
  return {[](engine::Engine& e) {
            Frames(e, kFramesPerSecond);
            if (auto* fader = pomrit::SceneFader::Find(e)) fader->Request("StageSelect", 1.0f);
            Frames(e, kFramesPerSecond / 3);
          },
          nullptr, 0};
}

void OneFrame(engine::Engine& e) {
  e.RunFrame();
}

Moment BusiestMoment(const std::string& scene) {
  if (scene == "GameScene9") return {InTheRain, OneFrame, 60};
  if (scene == "GameScene20") {
    return {FullSky, [frame = 130](engine::Engine& e) mutable { TapAndPlay(e, frame++); }, 0};
  }
  if (scene == "ClearScene") return {Settled(5.0), nullptr, 0};  // the buttons and the bubble are up
  // The walk starts at six seconds; ten steps on, a stage picture is swelling past the penguin. The
  // next four steps are drawn.
  if (scene == "GozituDanScene") return {Settled(6.0 + 10.3), OneFrame, 240};
  return {Settled(1.0), nullptr, 0};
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

// The game on one scene, just loaded, and a canvas-sized offscreen frame to draw it on.
struct Stand {
  Stand() {
    std::filesystem::create_directories(data);
    config.contentDir = POMRIT_CONTENT_DIR;
    app::AddGameSounds(config);
    config.dataDir = data;
    config.storage = std::make_shared<posix::PosixStorage>();
    e = std::make_unique<engine::Engine>(config);
    app::RegisterAllComponents(e->registry());
  }
  ~Stand() {
    e.reset();
    std::filesystem::remove_all(data);
  }
  // False, with the benchmark skipped, when the scene cannot be had.
  bool Load(benchmark::State& state, const std::string& scene) {
    std::string error;
    if (!session.ok() || !e->Boot(&error)) {
      state.SkipWithError(session.ok() ? error.c_str() : session.error().c_str());
      return false;
    }
    e->LoadScene(scene);
    e->RunFrame();  // the load happens at the end of this frame
    if (e->activeSceneName() != scene) {
      state.SkipWithError(("the scene did not load: " + scene).c_str());
      return false;
    }
    fonts.emplace(sdlfront::FindFonts(e->Setting("font.text")), quiet);
    return true;
  }
  std::unique_ptr<sdlfront::Painter> NewPainter() {
    auto painter = std::make_unique<sdlfront::Painter>(frame.renderer(), *fonts, config.contentDir, quiet);
    painter->DrawOnto(frame.surface());
    return painter;
  }

  sdlfront::SdlSession session{SDL_INIT_VIDEO, "offscreen"};
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pomrit-draw-bench";
  engine::EngineConfig config;
  std::unique_ptr<engine::Engine> e;
  sdlfront::OffscreenFrame frame{static_cast<int>(sdlfront::kCanvasWidth),
                                 static_cast<int>(sdlfront::kCanvasHeight)};
  const sdlfront::Painter::Log quiet = [](const std::string&) {};
  std::optional<sdlfront::Fonts> fonts;  // opened once the game has booted and named its text font
  const sdlfront::Viewport viewport = sdlfront::FitCanvas(frame.width(), frame.height());
};

void FirstDraw(benchmark::State& state, const std::string& scene) {
  Stand stand;
  if (!stand.Load(state, scene)) return;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<sdlfront::Painter> painter = stand.NewPainter();
    state.ResumeTiming();
    painter->SetViewport(stand.viewport);
    sdlfront::PrepareScene(*stand.e, *painter);
    painter->BeginFrame(stand.viewport);
    sdlfront::DrawScene(*stand.e, *painter);
    SDL_RenderPresent(stand.frame.renderer());
    state.PauseTiming();
    painter.reset();
    state.ResumeTiming();
  }
}

void Redraw(benchmark::State& state, const std::string& scene, Moment moment) {
  Stand stand;
  if (!stand.Load(state, scene)) return;
  engine::Engine* e = stand.e.get();
  sdlfront::OffscreenFrame& frame = stand.frame;
  std::string error;
  moment.reach(*e);
  std::unique_ptr<sdlfront::Painter> owned = stand.NewPainter();
  sdlfront::Painter& painter = *owned;
  const sdlfront::Viewport viewport = stand.viewport;
  for (int i = 0; i < 3; ++i) {  // warm every cache
    painter.BeginFrame(viewport);
    sdlfront::DrawScene(*e, painter);
    SDL_RenderPresent(frame.renderer());
  }
  if (const char* folder = std::getenv("POMRIT_DRAW_BENCH_PICTURES")) {
    const std::filesystem::path file = std::filesystem::path(folder) / (scene + ".png");
    if (!frame.SavePng(file, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["drawn"] = DrawnObjects(*e);
  int stepped = 0;
  for (auto _ : state) {
    if (moment.step) {
      state.PauseTiming();
      if (moment.steps > 0 && ++stepped > moment.steps) {
        stepped = 0;
        e->LoadScene(scene);
        e->RunFrame();
        moment.reach(*e);
      }
      moment.step(*e);
      state.ResumeTiming();
    }
    painter.BeginFrame(viewport);
    sdlfront::DrawScene(*e, painter);
    SDL_RenderPresent(frame.renderer());
  }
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
    benchmark::RegisterBenchmark(("Redraw/" + scene).c_str(), Redraw, scene, BusiestMoment(scene))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Redraw/GameScene20/growing", Redraw, std::string("GameScene20"), Growing())
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Redraw/TitleScene/fading", Redraw, std::string("TitleScene"), Fading())
      ->Unit(benchmark::kMillisecond);
  for (const std::string& scene : Scenes()) {
    benchmark::RegisterBenchmark(("FirstDraw/" + scene).c_str(), FirstDraw, scene)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
