#include "platform/sdl/sdl_front.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/content/content_arrival.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"
#include "synth/sound_bank.h"
#include "engine/text/text_tables.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/host.h"
#include "platform/sdl/image_file.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_changes.h"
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
  return FindFonts(engine.Setting("font.text"));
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

// The window's title: the game's name as the title screen writes it in the language being played.
std::string TitleInLanguage(const engine::Engine& engine, const std::string& title) {
  constexpr const char* kGameName = "TitleScene.Canvas.Title";
  return engine.texts().Has(kGameName) ? engine.Words(kGameName) : title;
}

// A notice drawn over the scene: a rounded card with its text. `owner` tells the two notices apart.
void AddNotice(std::vector<DrawCommand>& commands, const std::string& notice, const Point& centre) {
  if (notice.empty()) return;
  DrawCommand card;
  card.owner = &centre;
  card.at = {centre, 1, 1, 0};
  card.width = 560;
  card.height = 88;
  card.what = "round";
  card.measure = 44;
  card.colour = kNoticeBack;
  commands.push_back(card);
  DrawCommand text = card;
  text.text = true;
  text.width = 520;
  text.what = notice;
  text.measure = 28;
  text.colour = kNoticeText;
  commands.push_back(text);
}

// Whether the renderer's output loses its pixels from one frame to the next, so that the frame on
// screen has to be kept in a texture (every renderer but the software one, which draws on pixels of
// its own that stay).
bool KeepsNoPixels(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void Capture(SDL_Renderer* renderer, const std::filesystem::path& file, const Painter::Log& log) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!surface ||
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
    log("the frame could not be saved to " + file.string() + ": " + SDL_GetError());
    return;
  }
  std::string error;
  if (!SavePng(*surface, file, &error)) log("the frame could not be saved to " + error);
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
// `soundHeld`: a full-screen advert holds the game, and its sound stays paused when the window comes back.
bool Deliver(const std::vector<InputEvent>& events, engine::Engine& engine, SdlAudio& audio, Clock& clock,
             Painter& painter, bool soundHeld, bool& back) {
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
        if (!soundHeld) audio.ResumeAll();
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

// Everything a game in a window holds, from the first frame to the last. It lives on the heap: in a
// browser the frames are called by the page long after RunWindowed has returned.
class WindowedGame {
 public:
  WindowedGame(engine::EngineConfig config, const WindowOptions& options)
      : options_(options),
        sounds_(options.sounds),
        session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
        audio_(
            [this](const std::string& clip) {
              SdlAudio::Pcm pcm;
              if (!running_ || !sounds_ || !sounds_->Has(clip)) return pcm;
              const synth::SoundBank& bank = *sounds_;
              if (bank.Streams(clip)) {
                pcm.stream = bank.OpenStream(clip);  // the music is played as it is made
              } else {
                pcm.samples = &bank.Samples(clip);
              }
              return pcm;
            },
            [this](const std::string& message) {
              if (running_) {
                LogTo (*running_)(message);
              } else {
                earlyLog_.push_back(message);
              }
            }),
        services_(MakeServices()),
        engine_(Configured(std::move(config), services_, audio_, options)),
        releaseClips_{audio_},
        log_(LogTo(engine_)),
        painter_(nullptr, fonts_, engine_.config().contentDir, log_) {
    running_ = &engine_;
  }

  // Boots the game and opens the window. Returns false (with a message on stderr) when that fails.
  bool Start(const std::function<void(engine::Engine&)>& setup) {
    if (!session_.ok()) {
      std::cerr << "pomrit: " << session_.error() << "\n";
      return false;
    }
    for (const std::string& message : earlyLog_) log_(message);
    if (setup) setup(engine_);
    std::string error;
    if (!engine_.Boot(&error)) {
      std::cerr << "pomrit: " << error << "\n";
      return false;
    }
    const std::string& opening = options_.stillScene.empty() ? options_.startScene : options_.stillScene;
    if (!opening.empty()) {
      // A scene still on its way (the browser's later download) cannot be looked for yet: the engine
      // builds it once it has arrived, or says why not.
      const engine::ContentArrival* arrival = engine_.config().arrival.get();
      if ((!arrival || arrival->Holds(opening)) && !engine_.SceneExists(opening)) {
        std::cerr << "pomrit: no scene named '" << opening << "'\n";
        return false;
      }
      engine_.LoadSceneLast(opening);
    }
    WatchEngine(engine_, options_.applySettings);
    services_->SetOnline(engine_.Setting("net.offline") != "1");
    storeNotice_.emplace(engine_.Setting("notice.settingsNotRead"),
                         engine_.Setting("notice.settingsNotSaved"));

    // While the window opens, the first scene's pictures are rasterised, and the fonts read and its
    // texts and emoji rendered, on other threads, where there are any.
    int width = options_.width, height = options_.height;
    GameWindow::PlannedSize(width, height);
    painter_.SetViewport(FitCanvas(width, height));
    PrepareScene(engine_, painter_);
    PrepareSceneText(engine_, painter_);
    std::vector<std::string> fontLog;
    std::future<void> fontsOpened = std::async(kAside, [this, &fontLog, paths = FontsOf(engine_)] {
      fonts_.Open(paths, [&fontLog](const std::string& message) { fontLog.push_back(message); });
      painter_.RenderPrepared();
    });
    audio_.Prefetch(engine_.ClipsNamedBy(engine_.activeSceneName()));  // made once the first frame is on screen

    titleLanguage_ = engine_.language();
    window_.emplace(TitleInLanguage(engine_, options_.title), width, height);
    fontsOpened.get();
    for (const std::string& message : fontLog) log_(message);
    if (!window_->ok()) {
      std::cerr << "pomrit: " << window_->error() << "\n";
      return false;
    }
    painter_.SetRenderer(window_->renderer());
    frameDrawer_.SetRenderer(window_->renderer(), KeepsNoPixels(window_->renderer()));
    sceneChanges_.emplace(engine_, painter_);
    clock_.Reset();
    started_ = SDL_GetTicks64();
    return true;
  }

  // One frame: input, game, sound, drawing. False when the game is over (the player closed it, or the
  // options said when).
  bool Frame() {
    if (Step()) return true;
    if (options_.quickExit) {
      // Progress is saved as it is made; this retries whatever a failed write left unsaved.
      engine_.settings().Flush();
      std::cout.flush();
      std::cerr.flush();
      std::_Exit(0);
    }
    return false;
  }

 private:
  bool Step() {
    if (TakeRendererLost()) {
      // Every texture went with the old renderer: they are all made again as the next frame draws.
      painter_.ForgetTextures();
      frameDrawer_.SetRenderer(nullptr, false);
      if (!window_->RenewRenderer()) {
        std::cerr << "pomrit: " << window_->error() << "\n";
        return false;
      }
      painter_.SetRenderer(window_->renderer());
      frameDrawer_.SetRenderer(window_->renderer(), KeepsNoPixels(window_->renderer()));
    }
    bool back = false;
    const bool quit = Deliver(window_->Poll(), engine_, audio_, clock_, painter_, held_, back);
    if (quit) return false;
    if (TakeBrowserBack()) back = true;
    if (options_.quitAfterSeconds > 0 &&
        static_cast<double>(SDL_GetTicks64() - started_) >= options_.quitAfterSeconds * 1000) {
      return false;
    }

    if (window_->paused() && !first_) {
      // In the background: no game time passes; the last frame stays on screen, drawn again only if
      // the window lost it.
      if (window_->TakeExposed()) {
        ListScene(engine_, commands_);
        frameDrawer_.Draw(window_->CurrentViewport(), commands_, true);
        window_->Present();
      }
      window_->WaitForEvent(250);
      clock_.Reset();
      return true;
    }

    const bool still = !options_.stillScene.empty();
    const double seconds = first_ || still ? 1.0 / 60 : clock_.Step();
    const bool held = !first_ && options_.holdGame && options_.holdGame(engine_, seconds);
    if (held != held_) {
      held_ = held;
      if (held) {
        audio_.PauseAll();
      } else {
        audio_.ResumeAll();
      }
    }
    if (!still || framesRun_ < options_.stillFrames) {
      engine_.RunFrame(held ? 0 : seconds);
      // A still scene waiting for its content is counted from when it is shown.
      if (!engine_.sceneWaiting()) ++framesRun_;
    }
    if (back) BackHandled(options_.onBack && options_.onBack(engine_));
    audio_.Update();
    if (engine_.language() != titleLanguage_) {  // the player chose another language in the settings
      titleLanguage_ = engine_.language();
      window_->SetTitle(TitleInLanguage(engine_, options_.title));
    }
    const Viewport viewport = window_->CurrentViewport();
    sceneChanges_->SetViewport(viewport);
    if (sceneChanges_->Loaded()) {
      // The scene's sounds are made behind what it plays at once, so that a tap's first sound is ready.
      audio_.Prefetch(engine_.ClipsNamedBy(engine_.activeSceneName()));
    }
    const std::string shareNotice = NoticeInLanguage(engine_, services_->Notice(SDL_GetTicks64()));
    const std::string storeTrouble =
        NoticeInLanguage(engine_, storeNotice_->Update(engine_.settings(), SDL_GetTicks64(), std::cerr));
    const bool capture =
        !captured_ && !options_.capture.empty() &&
        static_cast<double>(SDL_GetTicks64() - started_) >= options_.captureAfterSeconds * 1000;
    ListScene(engine_, commands_);
    AddNotice(commands_, shareNotice, kShareNoticeAt);
    AddNotice(commands_, storeTrouble, kStoreNoticeAt);
    const bool exposed = window_->TakeExposed();
    // A frame that looks like the one on screen is not drawn again; one that differs a little is drawn
    // only where it differs.
    if (!frameDrawer_.Draw(viewport, commands_, first_ || capture || exposed)) {
      window_->WaitForNextFrame();
      return true;
    }
    if (capture) {
      Capture(window_->renderer(), options_.capture, log_);
      captured_ = true;
    }
    window_->Present();
    const bool wasFirst = first_;
    // Sounds are rendered when first played, not all at once: most scenes use a few of them.
    if (first_) {
      clock_.Reset();
      audio_.Begin();
      engine_.ReadScenesAhead();
      FirstFrameShown(engine_);
    }
    first_ = false;
    if (wasFirst && options_.exitAfterFirstFrame) {
      // The start-up benchmark reads when the first frame was on screen (wall clock, ns since the epoch).
      std::cout << "first-frame-ns "
                << std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count()
                << std::endl;
      return false;
    }
    return true;
  }

  static engine::EngineConfig Configured(engine::EngineConfig config,
                                         std::shared_ptr<DesktopServices> services, SdlAudio& audio,
                                         const WindowOptions& options) {
    config.headless = false;
    config.services = std::move(services);
    config.audioOutput = &audio;
    // The other scenes are read once the first frame is on screen, not competing with it.
    config.readScenesAhead = false;
    if (options.systemLanguage) config.language = SystemLanguage();
    return config;
  }

  // The clips play the bank's samples in place: they go before the engine does, and the bank after both.
  struct ReleaseClips {
    SdlAudio& audio;
    ~ReleaseClips() { audio.ReleaseClips(); }
  };

  WindowOptions options_;
  std::shared_ptr<const synth::SoundBank> sounds_;
  SdlSession session_;
  // Sound and services exist before the engine and outlive it.
  std::vector<std::string> earlyLog_;
  engine::Engine* running_ = nullptr;
  SdlAudio audio_;
  std::shared_ptr<DesktopServices> services_;
  engine::Engine engine_;
  ReleaseClips releaseClips_;
  Painter::Log log_;
  std::optional<StoreNotice> storeNotice_;
  // The window is declared before the painter so that it goes last: the painter's textures belong to its
  // renderer.
  std::optional<GameWindow> window_;
  Fonts fonts_;
  Painter painter_;
  FrameDrawer frameDrawer_{painter_};  // its kept frame is a texture of the window's renderer too
  std::vector<DrawCommand> commands_;
  // Goes before the painter it prepares for.
  std::optional<SceneChanges> sceneChanges_;
  std::string titleLanguage_;
  Clock clock_;
  Uint64 started_ = 0;
  int framesRun_ = 0;
  bool first_ = true;
  bool captured_ = false;
  bool held_ = false;  // a full-screen advert holds the game
};

}  // namespace

int RunWindowed(engine::EngineConfig config, const std::function<void(engine::Engine&)>& setup,
                const WindowOptions& options) {
  PrepareHost(config);
  auto game = std::make_shared<WindowedGame>(std::move(config), options);
  if (!game->Start(setup)) return 1;
  RunFrames([game = std::move(game)] { return game->Frame(); });
  return 0;
}

bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& file, std::string* error) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  if (!session.ok()) {
    if (error) *error = session.error();
    return false;
  }
  // POMRIT_SCREENSHOT_SCALE=3 draws the frame as a window three times the canvas shows it (a phone's
  // density), to look at how sharp it is there.
  int scale = 1;
  if (const char* env = std::getenv("POMRIT_SCREENSHOT_SCALE")) scale = std::clamp(std::atoi(env), 1, 4);
  OffscreenFrame frame(static_cast<int>(kCanvasWidth) * scale, static_cast<int>(kCanvasHeight) * scale);
  if (!frame.ok()) {
    if (error) *error = frame.error();
    return false;
  }
  const Painter::Log log = [&engine](const std::string& message) { engine.log().Write(message); };
  Fonts fonts(FontsOf(engine), log);
  Painter painter(frame.renderer(), fonts, engine.config().contentDir, log);
  painter.DrawOnto(frame.surface());
  painter.BeginFrame(FitCanvas(frame.width(), frame.height()));
  DrawScene(engine, painter);
  SDL_RenderPresent(frame.renderer());
  return frame.SavePng(file, error);
}

}  // namespace sdlfront
