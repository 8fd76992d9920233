// What a redraw costs on SDL's software renderer, the slowest the game meets: every scene in
// content/scenes, drawn again and again with every cache warm (as a frame in play is), each held at its
// busiest moment where it has one (stage nine's rain, stage twenty's sky full of fish, the clear scene
// with its opening done, the epilogue's walk) and otherwise a second after it loads. A moment in motion
// goes on between redraws (one game frame each, not timed), so what a redraw costs is what a frame of
// it costs in play, and a cache that only a still picture would hit shows no gain. Goal: every scene
// under 8 ms, so 60 fps holds. The "drawn" counter is how many objects a redraw paints. Stage twenty is
// also drawn growing its penguin (Redraw/GameScene20/growing).
//
// FirstDraw/SCENE times a scene's first frame as the window plays it after a scene change through the
// fader: from the stage select (the title, for the stage select itself), with a fresh painter that has
// drawn only that scene, the fader is asked for SCENE and its half second of darkening is played and
// drawn at the wall clock's pace (a frame every 1/60 s), so that what the painter makes ahead while the
// cover darkens has the time it has in the window; then the scene's first frame is timed (wall time,
// with whatever it waits for). "main_ms" is the drawing thread's own CPU time in that frame, "pictures"
// and "texts" what it rasterised itself rather than take ready (builds that make nothing ahead leave
// these out). Goal: 16 ms. POMRIT_DRAW_BENCH_GL=1 draws them on a hidden window's OpenGL renderer
// instead (under xvfb-run, Mesa's llvmpipe), where the drawing thread hands the pixels to the driver's. Redraw/TitleScene/fading is a frame halfway through the fader's cover.
//
// AtRest/SCENE is a frame of the scene left alone a second after it loads, as the window draws it:
// only where it differs from the frame before (a pulse, a blink), or not at all when nothing moved. The
// "redrawn_px" counter is how many pixels a frame redraws on average.
//
// POMRIT_DRAW_BENCH_PICTURES=DIR saves each scene's first timed redraw (the moment itself) as
// DIR/SCENE.png, to compare the pictures of two builds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "core/scene_change.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/scene_fader.h"
#include "platform/posix/posix_storage.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#if __has_include("platform/sdl/scene_changes.h")
#include "platform/sdl/scene_changes.h"
#define POMRIT_DRAW_AHEAD 1
#endif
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

bool OnGl() {
  const char* gl = std::getenv("POMRIT_DRAW_BENCH_GL");
  return gl && std::string(gl) == "1";
}

// A hidden canvas-sized window with the OpenGL renderer, for FirstDraw on a graphics driver.
struct GlOutput {
  GlOutput() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window.reset(SDL_CreateWindow("draw bench", 0, 0, static_cast<int>(sdlfront::kCanvasWidth),
                                  static_cast<int>(sdlfront::kCanvasHeight), SDL_WINDOW_HIDDEN));
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
  }
  sdlfront::WindowPtr window;
  sdlfront::RendererPtr renderer;
};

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
    if (gl && !gl->renderer) {
      state.SkipWithError((std::string("no OpenGL renderer: ") + SDL_GetError()).c_str());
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
  // Where FirstDraw draws: the offscreen frame, or the OpenGL window.
  SDL_Renderer* renderer() const { return gl ? gl->renderer.get() : frame.renderer(); }
  std::unique_ptr<sdlfront::Painter> NewPainter() {
    auto painter = std::make_unique<sdlfront::Painter>(renderer(), *fonts, config.contentDir, quiet);
    if (!gl) painter->DrawOnto(frame.surface());
    return painter;
  }

  sdlfront::SdlSession session{SDL_INIT_VIDEO, OnGl() ? "" : "offscreen"};
  std::optional<GlOutput> gl = OnGl() ? std::make_optional<GlOutput>() : std::nullopt;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pomrit-draw-bench";
  engine::EngineConfig config;
  std::unique_ptr<engine::Engine> e;
  sdlfront::OffscreenFrame frame{static_cast<int>(sdlfront::kCanvasWidth),
                                 static_cast<int>(sdlfront::kCanvasHeight)};
  const sdlfront::Painter::Log quiet = [](const std::string&) {};
  std::optional<sdlfront::Fonts> fonts;  // opened once the game has booted and named its text font
  const sdlfront::Viewport viewport = sdlfront::FitCanvas(frame.width(), frame.height());
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window's frames around a scene change: what has just loaded has its pictures asked for, then the
// frame is drawn (and, where the build has it, what the fader announces is made ahead meanwhile).
class WindowFrames {
 public:
  WindowFrames(engine::Engine& e, sdlfront::Painter& painter, const sdlfront::Viewport& viewport,
               SDL_Renderer* renderer)
      : e_(e), painter_(painter), viewport_(viewport), renderer_(renderer) {
    painter.SetViewport(viewport);
#ifdef POMRIT_DRAW_AHEAD
    changes_.SetViewport(viewport);
#endif
  }
  void Draw() {
#ifdef POMRIT_DRAW_AHEAD
    changes_.Loaded();
#else
    if (e_.activeSceneName() != shown_) {
      shown_ = e_.activeSceneName();
      painter_.SetViewport(viewport_);
      sdlfront::PrepareScene(e_, painter_);
    }
#endif
    painter_.BeginFrame(viewport_);
    sdlfront::DrawScene(e_, painter_);
    SDL_RenderPresent(renderer_);
  }

 private:
  engine::Engine& e_;
  sdlfront::Painter& painter_;
  const sdlfront::Viewport viewport_;
  SDL_Renderer* renderer_;
#ifdef POMRIT_DRAW_AHEAD
  sdlfront::SceneChanges changes_{e_, painter_};
#else
  std::string shown_ = e_.activeSceneName();
#endif
};

void FirstDraw(benchmark::State& state, const std::string& scene) {
  const std::string from = scene == "StageSelect" ? "TitleScene" : "StageSelect";
  Stand stand;
  if (!stand.Load(state, from)) return;
  engine::Engine& e = *stand.e;
  double mainSeconds = 0;
#ifdef POMRIT_DRAW_AHEAD
  double pictures = 0, texts = 0;
#endif
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<sdlfront::Painter> painter = stand.NewPainter();
    {
      WindowFrames window(e, *painter, stand.viewport, stand.renderer());
      window.Draw();
      pomrit::ChangeScene(e, scene);
      const auto period = std::chrono::microseconds(1000000 / kFramesPerSecond);
      auto next = std::chrono::steady_clock::now();
      for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
        e.RunFrame();
        if (e.activeSceneName() == scene) break;
        window.Draw();
        next += period;
        std::this_thread::sleep_until(next);
      }
      if (e.activeSceneName() != scene) {
        state.SkipWithError(("the fader did not bring " + scene).c_str());
        break;
      }
      const double cpu = ThreadSeconds();
      state.ResumeTiming();
      window.Draw();
      state.PauseTiming();
      mainSeconds += ThreadSeconds() - cpu;
#ifdef POMRIT_DRAW_AHEAD
      pictures += painter->madeHere().pictures;
      texts += painter->madeHere().texts;
#endif
      // The cover lightens, then back where the next change starts from.
      Frames(e, kFramesPerSecond);
      e.LoadScene(from);
      e.RunFrame();
    }
    painter.reset();
    state.ResumeTiming();
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(stand.renderer(), &info) == 0) state.SetLabel(info.name);
  state.counters["main_ms"] = benchmark::Counter(mainSeconds * 1000, benchmark::Counter::kAvgIterations);
#ifdef POMRIT_DRAW_AHEAD
  state.counters["pictures"] = benchmark::Counter(pictures, benchmark::Counter::kAvgIterations);
  state.counters["texts"] = benchmark::Counter(texts, benchmark::Counter::kAvgIterations);
#endif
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

void AtRest(benchmark::State& state, const std::string& scene) {
  Stand stand;
  if (!stand.Load(state, scene)) return;
  Settled(1.0)(*stand.e);
  std::unique_ptr<sdlfront::Painter> painter = stand.NewPainter();
  sdlfront::FrameDrawer drawer(*painter);
  drawer.SetRenderer(stand.frame.renderer(), false);
  std::vector<sdlfront::DrawCommand> commands;
  for (int i = 0; i < 3; ++i) {  // warm every cache
    stand.e->RunFrame();
    sdlfront::ListScene(*stand.e, commands);
    drawer.Draw(stand.viewport, commands);
  }
  double redrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stand.e->RunFrame();
    state.ResumeTiming();
    sdlfront::ListScene(*stand.e, commands);
    if (drawer.Draw(stand.viewport, commands)) {
      SDL_RenderPresent(stand.frame.renderer());
      for (const SDL_Rect& area : drawer.redrawn()) redrawn += static_cast<double>(area.w) * area.h;
    }
  }
  state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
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
    // Each takes the fade's half second of wall time.
    benchmark::RegisterBenchmark(("FirstDraw/" + scene).c_str(), FirstDraw, scene)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(8);
  }
  for (const std::string& scene : Scenes()) {
    benchmark::RegisterBenchmark(("AtRest/" + scene).c_str(), AtRest, scene)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
