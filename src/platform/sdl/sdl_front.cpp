#include "platform/sdl/sdl_front.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "engine/synth/sound_bank.h"
#include "engine/text/text_tables.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/frame_signature.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/store_notice.h"
#include "platform/sdl/system_language.h"

namespace sdlfront {
namespace {

constexpr Rgba kNoticeBack{0x2E / 255.0f, 0x3A / 255.0f, 0x59 / 255.0f, 0.92f};
constexpr Rgba kNoticeText{1, 1, 1, 1};

FontPaths FontsOf(const engine::Engine& engine) {
  return FindFonts(engine.Setting("font.text"), engine.Setting("font.emoji"));
}

// A message for the player's terminal and for the game's own log.
Painter::Log LogTo(engine::Engine& engine) {
  return [&engine](const std::string& message) {
    std::cerr << "pomrit: " << message << "\n";
    engine.log().Write(message);
  };
}

// Share notices go over the banner at the foot of the screen, below every share button, and the
// store's troubles high, so that both can show at once and neither covers a control.
constexpr Point kShareNoticeAt{0, -584};
constexpr Point kStoreNoticeAt{0, 500};

// The window's own notices are written in Japanese (the store's come from the content's settings); the
// text tables give them in the language being played, when they have them.
std::string NoticeInLanguage(const engine::Engine& engine, const std::string& notice) {
  if (notice.empty()) return notice;
  const std::pair<std::string, const char*> keys[] = {
      {"シェアする文をコピーしました", "Notice.ShareCopied"},
      {"コピーできませんでした", "Notice.ShareFailed"},
      {engine.Setting("notice.settingsNotRead"), "Notice.SettingsNotRead"},
      {engine.Setting("notice.settingsNotSaved"), "Notice.SettingsNotSaved"},
  };
  for (const auto& [japanese, key] : keys) {
    if (notice == japanese && engine.texts().Has(key)) return engine.Words(key);
  }
  return notice;
}

void DrawNotice(Painter& painter, const std::string& notice, Point centre) {
  if (notice.empty()) return;
  const Placement at{centre, 1, 1, 0};
  painter.FillRound(at, 560, 88, 44, kNoticeBack);
  painter.Text(at, notice, 28, 520, 88, kNoticeText);
}

void Capture(SDL_Renderer* renderer, const std::filesystem::path& file, const Painter::Log& log) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!surface ||
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0 ||
      IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    log("the frame could not be saved to " + file.string() + ": " + SDL_GetError());
  }
}

class Clock {
 public:
  // Seconds since the previous call (or since Reset).
  double Step() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return seconds;
  }
  void Reset() { last_ = SDL_GetPerformanceCounter(); }

 private:
  Uint64 last_ = SDL_GetPerformanceCounter();
};

// Hands the window's events to the engine and the sound; true when the player closed the window.
bool Deliver(const std::vector<InputEvent>& events, engine::Engine& engine, SdlAudio& audio, Clock& clock,
             Painter& painter, bool& back) {
  bool quit = false;
  for (const InputEvent& e : events) {
    const engine::Vec2 at{e.canvas.x, e.canvas.y};
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        engine.input().PointerDown(at);
        break;
      case InputEvent::Kind::PointerMove:
        engine.input().PointerMove(at);
        break;
      case InputEvent::Kind::PointerUp:
        engine.input().PointerUp(at);
        break;
      case InputEvent::Kind::Back:
        back = true;
        break;
      case InputEvent::Kind::Pause:
        audio.PauseAll();
        break;
      case InputEvent::Kind::Resume:
        audio.ResumeAll();
        clock.Reset();  // the time away does not count
        break;
      case InputEvent::Kind::Quit:
        quit = true;
        break;
      case InputEvent::Kind::TexturesLost:
        painter.ForgetTextures();  // drawing a lost texture shows whatever its memory holds now
        break;
    }
  }
  return quit;
}

}  // namespace

int RunWindowed(engine::EngineConfig config, const std::function<void(engine::Engine&)>& setup,
                const WindowOptions& options) {
  SdlSession session(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!session.ok()) {
    std::cerr << "pomrit: " << session.error() << "\n";
    return 1;
  }
  // Sound and services exist before the engine and outlive it.
  std::vector<std::string> earlyLog;
  engine::Engine* running = nullptr;
  SdlAudio audio(
      [&running](const std::string& clip) {
        SdlAudio::Pcm pcm;
        if (!running || !running->sounds().Has(clip)) return pcm;
        pcm.samples = &running->sounds().Samples(clip);
        pcm.sampleRate = running->sounds().SampleRate();
        pcm.channels = running->sounds().Channels();
        return pcm;
      },
      [&](const std::string& message) {
        if (running) {
          LogTo (*running)(message);
        } else {
          earlyLog.push_back(message);
        }
      });
  auto services = std::make_shared<DesktopServices>();
  config.headless = false;
  config.services = services;
  config.audioOutput = &audio;
  if (options.systemLanguage) config.language = SystemLanguage();

  engine::Engine engine(std::move(config));
  running = &engine;
  // The clips play the bank's samples in place: they go before the engine (and its bank) does.
  struct ReleaseClips {
    SdlAudio& audio;
    ~ReleaseClips() { audio.ReleaseClips(); }
  } releaseClips{audio};
  const Painter::Log log = LogTo(engine);
  for (const std::string& message : earlyLog) log(message);
  if (setup) setup(engine);
  std::string error;
  if (!engine.Boot(&error)) {
    std::cerr << "pomrit: " << error << "\n";
    return 1;
  }
  services->SetOnline(engine.Setting("net.offline") != "1");
  StoreNotice storeNotice(engine.Setting("notice.settingsNotRead"),
                          engine.Setting("notice.settingsNotSaved"));

  // While the window opens, the fonts are read and the first scene's pictures rasterised on other
  // threads. (The window is declared first so that it goes last: the painter's textures belong to its
  // renderer.)
  std::optional<GameWindow> window;
  Fonts fonts;
  std::vector<std::string> fontLog;
  std::future<void> fontsOpened = std::async(std::launch::async, [&fonts, &fontLog, paths = FontsOf(engine)] {
    fonts.Open(paths, [&fontLog](const std::string& message) { fontLog.push_back(message); });
  });
  Painter painter(nullptr, fonts, engine.config().contentDir, log);
  int width = options.width, height = options.height;
  GameWindow::PlannedSize(width, height);
  painter.SetViewport(FitCanvas(width, height));
  PrepareScene(engine, painter);
  std::string preparedScene = engine.activeSceneName();

  window.emplace(options.title, width, height);
  fontsOpened.get();
  for (const std::string& message : fontLog) log(message);
  if (!window->ok()) {
    std::cerr << "pomrit: " << window->error() << "\n";
    return 1;
  }
  painter.SetRenderer(window->renderer());
  Clock clock;
  const Uint64 started = SDL_GetTicks64();
  bool first = true;
  bool captured = false;
  std::uint64_t shownSignature = 0;
  for (;;) {
    bool back = false;
    const bool quit = Deliver(window->Poll(), engine, audio, clock, painter, back);
    if (quit) break;
    if (options.quitAfterSeconds > 0 &&
        static_cast<double>(SDL_GetTicks64() - started) >= options.quitAfterSeconds * 1000) {
      break;
    }

    if (window->paused() && !first) {
      // In the background: no game time passes; the last frame stays on screen, drawn again only if
      // the window lost it.
      if (window->TakeExposed()) {
        painter.BeginFrame(window->CurrentViewport());
        DrawScene(engine, painter);
        window->Present();
      }
      window->WaitForEvent(250);
      clock.Reset();
      continue;
    }

    engine.RunFrame(first ? 1.0 / 60 : clock.Step());
    if (back && options.onBack) options.onBack(engine);
    audio.Update();
    const Viewport viewport = window->CurrentViewport();
    if (engine.activeSceneName() != preparedScene) {
      preparedScene = engine.activeSceneName();
      painter.SetViewport(viewport);
      PrepareScene(engine, painter);
    }
    const std::string shareNotice = NoticeInLanguage(engine, services->Notice(SDL_GetTicks64()));
    const std::string storeTrouble =
        NoticeInLanguage(engine, storeNotice.Update(engine.settings(), SDL_GetTicks64(), std::cerr));
    const bool capture = !captured && !options.capture.empty() &&
                         static_cast<double>(SDL_GetTicks64() - started) >= options.captureAfterSeconds * 1000;
    FrameSignature signature;
    SignScene(engine, viewport, signature);
    signature.Add(shareNotice);
    signature.Add(storeTrouble);
    const bool exposed = window->TakeExposed();
    if (!first && !capture && !exposed && signature.value() == shownSignature) {
      window->WaitForNextFrame();
      continue;
    }
    shownSignature = signature.value();
    painter.BeginFrame(viewport);
    DrawScene(engine, painter);
    DrawNotice(painter, shareNotice, kShareNoticeAt);
    DrawNotice(painter, storeTrouble, kStoreNoticeAt);
    if (capture) {
      Capture(window->renderer(), options.capture, log);
      captured = true;
    }
    window->Present();
    // Sounds are rendered when first played, not all at once: most scenes use a few of them.
    if (first) clock.Reset();
    first = false;
    if (options.exitAfterFirstFrame) {
      // The start-up benchmark reads when the first frame was on screen (wall clock, ns since the epoch).
      std::cout << "first-frame-ns "
                << std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count()
                << std::endl;
      break;
    }
  }
  if (options.quickExit) {
    // Progress is saved as it is made; this retries whatever a failed write left unsaved.
    engine.settings().Flush();
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(0);
  }
  return 0;
}

bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& file, std::string* error) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  if (!session.ok()) {
    if (error) *error = session.error();
    return false;
  }
  OffscreenFrame frame(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  if (!frame.ok()) {
    if (error) *error = frame.error();
    return false;
  }
  const Painter::Log log = [&engine](const std::string& message) { engine.log().Write(message); };
  Fonts fonts(FontsOf(engine), log);
  Painter painter(frame.renderer(), fonts, engine.config().contentDir, log);
  painter.BeginFrame(FitCanvas(frame.width(), frame.height()));
  DrawScene(engine, painter);
  SDL_RenderPresent(frame.renderer());
  return frame.SavePng(file, error);
}

}  // namespace sdlfront
